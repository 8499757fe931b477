/*
 * Covers the two halves of Analytics: the dependency check, which answers through a callback in a
 * later frame, and the event log, which appends JSON lines to analytics.jsonl in the data folder.
 * Tests of the check start it, call Step() to let a frame deliver the answer, then look at what
 * the callback stored. Event tests call LogEvent and read the file back at once through
 * EventLines(), with no frame in between. The fixture gives both halves separate temporary data
 * and assets folders.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/analytics/Analytics.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() /
              ("analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Both folders exist before Paths points at them; the settings tests write straight into
        // assets/settings and would fail to open their file without it.
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "assets" / "settings");
        Paths::SetData(dir / "data");
        Paths::SetAssets(dir / "assets");
    }
    void TearDown() override {
        EngineTest::TearDown();
        Paths::SetData({});
        Paths::SetAssets({});
        fs::remove_all(dir);
    }

    // Reads back what LogEvent wrote. A missing file gives an empty list, because the stream fails
    // to open and getline stops at once. Parsing runs with exceptions off, so a malformed line
    // becomes a discarded value that fails the is_object() check instead of ending the test with a
    // throw.
    std::vector<nlohmann::json> EventLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    fs::path dir;
};

TEST_F(AnalyticsTest, TheCheckCompletesInTheNextFrameWithAvailable) {
    std::vector<DependencyStatus> got;
    Analytics::CheckDependencies([&](DependencyStatus s) { got.push_back(s); });
    // Nothing may arrive inside the call itself, so a caller can finish its own setup before the
    // answer comes.
    EXPECT_TRUE(got.empty());
    Step();
    EXPECT_EQ(got, std::vector<DependencyStatus>{DependencyStatus::Available});
    // Three more frames show that the callback is used once and then dropped.
    Step(3);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(AnalyticsTest, TheSetStatusFailsTheCheckWithItsName) {
    Analytics::SetCheckStatus(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> got;
    Analytics::CheckDependencies([&](DependencyStatus s) { got = s; });
    Step();
    // Stops here if no answer came, since the next line dereferences the optional.
    ASSERT_TRUE(got);
    EXPECT_EQ(DependencyStatusName(*got), "UnavailableMissing");
}

TEST_F(AnalyticsTest, TheSettingsFileNamesTheStatus) {
    std::ofstream(dir / "assets" / "settings" / "analytics.json")
        << R"({"dependencyStatus": "UnavailableDisabled"})";
    std::optional<DependencyStatus> got;
    Analytics::CheckDependencies([&](DependencyStatus s) { got = s; });
    Step();
    EXPECT_EQ(got, DependencyStatus::UnavailableDisabled);
}

TEST_F(AnalyticsTest, AnUnknownStatusInTheSettingsIsLoggedAndTheCheckSucceeds) {
    std::ofstream(dir / "assets" / "settings" / "analytics.json")
        << R"({"dependencyStatus": "Broken"})";
    LogCapture log;
    std::optional<DependencyStatus> got;
    Analytics::CheckDependencies([&](DependencyStatus s) { got = s; });
    Step();
    EXPECT_EQ(got, DependencyStatus::Available);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("analytics.json"));
}

// A check queued while callbacks are being delivered has to wait for another frame. If delivery
// also picked up entries added on the way, second would already be 1 after the first Step(), and a
// callback that keeps asking could hold the frame forever.
TEST_F(AnalyticsTest, ACheckStartedByACallbackCompletesInALaterFrame) {
    int first = 0, second = 0;
    Analytics::CheckDependencies([&](DependencyStatus) {
        ++first;
        Analytics::CheckDependencies([&](DependencyStatus) { ++second; });
    });
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Step();
    EXPECT_EQ(second, 1);
}

TEST_F(AnalyticsTest, AThrowingCallbackIsLogged) {
    LogCapture log;
    Analytics::CheckDependencies([](DependencyStatus) { throw std::runtime_error("no app"); });
    Step();
    EXPECT_TRUE(log.Contains("no app"));
}

TEST_F(AnalyticsTest, EventsAreAppendedAsOneJsonLineEach) {
    using namespace std::chrono;
    double before = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    Analytics::LogEvent("level_start");
    // The quotes and the line break must be escaped in the JSON. A raw line break would split this
    // event over two lines, and the count below would be 4 instead of 3.
    Analytics::LogEvent("say \"hi\"\nthere");
    Analytics::LogEvent("level_start");
    double after = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();

    std::vector<nlohmann::json> lines = EventLines();
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> names = {"level_start", "say \"hi\"\nthere", "level_start"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(lines[i].is_object());
        // Just the event and time keys. The size is checked before the non-const operator[] below,
        // which would insert a missing "time" as null.
        EXPECT_EQ(lines[i].size(), 2u);
        EXPECT_EQ(lines[i].value("event", ""), names[i]);
        ASSERT_TRUE(lines[i]["time"].is_number());
        // Times are seconds since the epoch as a double; the millisecond of slack on both sides
        // absorbs rounding.
        EXPECT_GE(lines[i]["time"].get<double>(), before - 1e-3);
        EXPECT_LE(lines[i]["time"].get<double>(), after + 1e-3);
    }
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsRefused) {
    LogCapture log;
    Analytics::LogEvent("");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(AnalyticsTest, AnUnwritableEventFileGivesAnErrorLine) {
    // A regular file stands where the folder should be, so no file can be opened beneath it,
    // whatever rights the user running the tests has.
    std::ofstream(dir / "blocker") << "a file where the data folder should be";
    Paths::SetData(dir / "blocker");
    LogCapture log;
    Analytics::LogEvent("level_start");
    EXPECT_TRUE(log.Contains("Analytics event not written"));
}

TEST(DependencyStatusTest, EveryStatusParsesBackFromItsName) {
    const std::vector<std::pair<DependencyStatus, std::string>> cases = {
        {DependencyStatus::Available, "Available"},
        {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
        {DependencyStatus::UnavailableOther, "UnavailableOther"},
    };
    for (const auto& [status, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DependencyStatusName(status), name);
        EXPECT_EQ(ParseDependencyStatus(name), status);
    }
    // Names match by exact case, and an unknown or empty name gives no status rather than a
    // fallback.
    EXPECT_FALSE(ParseDependencyStatus("available"));
    EXPECT_FALSE(ParseDependencyStatus(""));
}

}  // namespace
