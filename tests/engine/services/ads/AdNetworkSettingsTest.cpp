/*
 * Pins down where ad network settings come from: built-in defaults, then the keys of
 * settings/ads_network.json under the assets folder, then a whole settings object set from code.
 * The fixture points Paths at a private temporary folder, so a test writes its JSON first and
 * reads the result through AdMediation::NetworkSettings(). The table test at the end needs no
 * files and calls Clamped() on a settings object directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/ads/AdMediation.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AdNetworkSettingsFile : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() /
              ("ads-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "settings");
        Paths::SetAssets(dir);
    }
    void TearDown() override {
        // The assets path is dropped before the folder is deleted, so it never points at a removed
        // directory.
        Paths::SetAssets({});
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    void WriteSettings(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next read.
        std::ofstream(dir / "settings" / "ads_network.json") << text;
    }
    fs::path dir;
};

TEST_F(AdNetworkSettingsFile, AnAbsentFileGivesTheDefaults) {
    AdNetworkSettings s = AdMediation::NetworkSettings();
    AdNetworkSettings defaults;
    EXPECT_EQ(s.seed, defaults.seed);
    EXPECT_EQ(s.fillRate, defaults.fillRate);
    EXPECT_EQ(s.loadLatency, defaults.loadLatency);
    EXPECT_EQ(s.watchRewardedToEnd, defaults.watchRewardedToEnd);
}

TEST_F(AdNetworkSettingsFile, TheFilesKeysReplaceTheDefaultsAndTheRestStay) {
    WriteSettings(R"({"seed": 9, "fillRate": 0.25, "adLength": 12, "watchRewardedToEnd": false,
                      "unknown": 1})");
    AdNetworkSettings s = AdMediation::NetworkSettings();
    EXPECT_EQ(s.seed, 9);
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.adLength, 12.f);
    EXPECT_FALSE(s.watchRewardedToEnd);
    EXPECT_FLOAT_EQ(s.loadLatency, AdNetworkSettings{}.loadLatency);
}

TEST_F(AdNetworkSettingsFile, ABrokenFileIsNamedInAnErrorLineAndTheDefaultsHold) {
    // The JSON stops after a comma. The 0.1 before the break must not leak through: the fill rate
    // stays at 1.
    WriteSettings(R"({"fillRate": 0.1,)");
    LogCapture log;
    AdNetworkSettings s = AdMediation::NetworkSettings();
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("ads_network.json"));
    EXPECT_FLOAT_EQ(s.fillRate, 1.f);
}

TEST_F(AdNetworkSettingsFile, OutOfRangeValuesAreClamped) {
    WriteSettings(R"({"fillRate": 3, "loadLatency": -2})");
    EXPECT_FLOAT_EQ(AdMediation::NetworkSettings().fillRate, 1.f);
    EXPECT_FLOAT_EQ(AdMediation::NetworkSettings().loadLatency, 0.f);
}

TEST_F(AdNetworkSettingsFile, CodeOverridesTheFile) {
    WriteSettings(R"({"fillRate": 0.5})");
    AdNetworkSettings s;
    // Zero differs from both the file's 0.5 and the default of 1, so the result can only come from
    // code.
    s.fillRate = 0.f;
    AdMediation::SetNetworkSettings(s);
    EXPECT_FLOAT_EQ(AdMediation::NetworkSettings().fillRate, 0.f);
}

struct ClampCase {
    const char* name;
    // A pointer to member lets one loop set and read back a different field in each row.
    float AdNetworkSettings::*field;
    float given;
    float expected;
};

TEST(AdNetworkSettingsTest, ClampedKeepsRatesAndTimesInRange) {
    // NaN fails every ordered comparison, so range checks alone may let it through. The rows
    // expect 1 for the fill rate and 5 for the ad length, not the lower bound of 0.
    const float nan = std::nanf("");
    const std::vector<ClampCase> cases = {
        {"fill above 1", &AdNetworkSettings::fillRate, 1.5f, 1.f},
        {"fill below 0", &AdNetworkSettings::fillRate, -0.5f, 0.f},
        {"fill in range", &AdNetworkSettings::fillRate, 0.3f, 0.3f},
        {"fill not a number", &AdNetworkSettings::fillRate, nan, 1.f},
        {"negative init latency", &AdNetworkSettings::initLatency, -1.f, 0.f},
        {"negative load latency", &AdNetworkSettings::loadLatency, -1.f, 0.f},
        {"negative ad length", &AdNetworkSettings::adLength, -4.f, 0.f},
        {"ad length not a number", &AdNetworkSettings::adLength, nan, 5.f},
        {"negative close delay", &AdNetworkSettings::closeDelay, -1.f, 0.f},
        {"long close delay", &AdNetworkSettings::closeDelay, 30.f, 30.f},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetworkSettings s;
        s.*c.field = c.given;
        EXPECT_FLOAT_EQ(s.Clamped().*c.field, c.expected);
    }
}

}  // namespace
