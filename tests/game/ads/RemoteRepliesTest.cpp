// The region check and the two record fetches against the local host: answers, faults of
// the host and unsafe echo replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/ads/getData.h"

using namespace engine;
using namespace game_testing;

namespace {

class Replies : public AdTest {
protected:
    void SetUp() override {
        // The order matters: the base SetUp clears the folder the host serves from and sets the
        // offline links, so a host started earlier would lose both its folder and its links.
        AdTest::SetUp();
        StartHost();
    }
    // Plays the first launch's lookup (2 s of real time, then the two requests).
    void PlayLookup() { Play(3.f); }
};

TEST_F(Replies, FirstLaunchStoresTheAnswerAndTheNextLaunchReadsItWithoutARequest) {
    Reply("ip.txt", "203.0.113.7\n");
    Reply("geo.json", R"({"ip":"203.0.113.7","country_name":"Russia"})");
    LoadAdObject();
    LogCapture log;
    PlayLookup();
    EXPECT_TRUE(log.Contains("Country Name  :  Russia"));
    // The default of -1 separates "nothing stored" from a stored 0.
    EXPECT_EQ(Preferences::GetInt("isRussia", -1), 1);
    EXPECT_FALSE(region->isRussia);  // takes effect from the next launch
    ASSERT_EQ(host->Count("geo"), 1);
    // The echo reply ended in a line break, so this path also shows that the trimmed address is
    // what goes into the link.
    EXPECT_EQ(host->Paths().back(), "/geo/203.0.113.7/json/");

    // Stands in for a second launch. The stored answer outlives the reset and the host keeps its
    // counts, so counts that are still 1 below prove that no new request was sent.
    Engine::Reset();
    SceneManager::CreateScene("Test");
    LoadAdObject();
    PlayLookup();
    EXPECT_TRUE(region->isRussia);
    EXPECT_EQ(host->Count("ip"), 1);
    EXPECT_EQ(host->Count("geo"), 1);
}

TEST_F(Replies, CountryNamesOtherThanRussiaStoreZero) {
    // Only the exact text "Russia" stores 1. Another letter case, a longer name, a leading space
    // or an empty name each store 0.
    for (const char* name : {"russia", "Russian Federation", "", " Russia"}) {
        SCOPED_TRACE(name);
        // The previous case stored an answer, and any stored value keeps the next launch from
        // asking the host.
        Preferences::DeleteAll();
        Reply("ip.txt", "2001:db8::7");
        Reply("geo.json", nlohmann::json{{"country_name", name}}.dump());
        Engine::Reset();
        SceneManager::CreateScene("Test");
        LoadAdObject();
        LogCapture log;
        PlayLookup();
        EXPECT_TRUE(log.Contains(std::string("Country Name  :  ") + name));
        EXPECT_EQ(Preferences::GetInt("isRussia", -1), 0);
    }
}

TEST_F(Replies, StoredValuesOtherThanOneLeaveTheFlagAndMakeNoRequest) {
    // The presence of a value decides whether the lookup runs, and only the value 1 sets the flag.
    // A 2 therefore gives neither a request nor the flag.
    Preferences::SetInt("isRussia", 2);
    LoadAdObject();
    PlayLookup();
    EXPECT_FALSE(region->isRussia);
    EXPECT_EQ(host->Count("ip"), 0);
}

TEST_F(Replies, TheLookupWaitsRealTimeEvenWhenTheGameIsPaused) {
    Reply("ip.txt", "203.0.113.7");
    Reply("geo.json", R"({"country_name":"Chile"})");
    LoadAdObject();
    Time::SetTimeScale(0.f);
    PlayLookup();
    // Reading 0 instead of -1 shows that the wait ended and both requests completed although game
    // time stood still.
    EXPECT_EQ(Preferences::GetInt("isRussia", -1), 0);
}

TEST_F(Replies, UnsafeOrFailedEchoRepliesStoreNothingAndSendNoLookup) {
    // The reply names Russia on purpose: if a bad echo text did lead to a lookup, a value would be
    // stored and the key check below would fail.
    Reply("geo.json", R"({"country_name":"Russia"})");
    const char* replies[] = {"1.2.3.4/../x", "1.2.3.4?x=1", "1.2 .3.4", "", "my address"};
    for (const char* echo : replies) {
        SCOPED_TRACE(echo);
        Reply("ip.txt", echo);
        Engine::Reset();
        SceneManager::CreateScene("Test");
        LoadAdObject();
        LogCapture log;
        PlayLookup();
        EXPECT_EQ(log.Count("Failed to get IP address"), 1);
        EXPECT_FALSE(Preferences::HasKey("isRussia"));
    }
    EXPECT_EQ(host->Count("geo"), 0);
}

TEST_F(Replies, HostFaultsEachGiveTheirLineAndLeaveThePlayGoingOn) {
    struct Case {
        const char* fault;
        const char* route;
        const char* line;  // null: no line, the text is simply not taken
        bool stored;
    } cases[] = {
        {"404", "ip", "Failed to get IP address", false},
        {"500", "ip", "Failed to get IP address", false},
        {"cut", "ip", "Failed to get IP address", false},
        {"big", "ip", "Failed to get IP address", false},
        {"500", "geo", "Failed to get country data", false},
        {"cut", "geo", "Failed to get country data", false},
        {"404", "settings", "Error fetching data: HTTP/1.1 404", false},
        {"500", "settings", "Error fetching data: HTTP/1.1 500", false},
        {"cut", "settings", nullptr, false},
        {"big", "settings", nullptr, false},
        {"hang", "settings", nullptr, false},
    };
    // Every route has a good reply; only faults.json changes between cases, so each case breaks a
    // single route.
    Reply("ip.txt", "203.0.113.7");
    Reply("geo.json", R"({"country_name":"Chile"})");
    Reply("settings.json", R"({"AdProvider":"cas","MissCount":0})");
    Reply("info.json", R"({"name":"grab"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " " + c.fault);
        // The settings cases complete the lookup and store an answer, which would stop the lookup
        // in the case that follows.
        Preferences::DeleteAll();
        Reply("faults.json", nlohmann::json{{c.route, c.fault}}.dump());
        Engine::Reset();
        SceneManager::CreateScene("Test");
        LoadAdObject();
        // Differs from the remote "cas", so the provider shows whether the record was applied.
        settings->_AdProvider = Ad_Provider::AdMob;
        LogCapture log;
        // Long enough for the 2 s wait and both lookup requests. In the "hang" case the fixture
        // counts the hung transfer as settled, so frames do not each wait for its time limit.
        Play(3.5f);
        if (c.line) {
            EXPECT_EQ(log.Count(c.line), 1);
        }
        bool settingsFailed = std::string(c.route) == "settings";
        // The routes fail independently: a broken lookup does not keep the settings from arriving,
        // and broken settings do not stop the lookup.
        EXPECT_EQ(log.Contains("Data from Dropbox: {\"AdProvider\""), !settingsFailed);
        EXPECT_EQ(settings->_AdProvider, settingsFailed ? Ad_Provider::AdMob : Ad_Provider::CAS);
        // A failed lookup stores nothing, not even 0, so the next launch will ask again.
        EXPECT_EQ(Preferences::HasKey("isRussia"), std::string(c.route) == "settings");
        // Whatever failed, the network has started by now.
        EXPECT_TRUE(manager->ManagerReady);
    }
}

TEST_F(Replies, SecondRecordIsKeptAndLogged) {
    Reply("info.json", R"({"name":"grab","version":2,"features":true})");
    LoadAdObject();
    getData* data = root->GetComponent<getData>();
    ASSERT_NE(data, nullptr);
    LogCapture log;
    // Ten frames are enough because this fetch does not share the lookup's 2 s wait.
    Play(0.5f);
    EXPECT_EQ(data->_Data.name, "grab");
    EXPECT_FLOAT_EQ(data->_Data.version, 2.f);
    EXPECT_TRUE(log.Contains("Data from Dropbox: {\"name\":\"grab\""));
    Reply("info.json", "not json");
    // Starts the fetch again by hand, since the one made at start-up has already finished. The
    // text is not JSON, so it must not replace the record.
    data->StartRoutine(data->GetDataFromDropbox());
    Play(0.5f);
    EXPECT_EQ(data->_Data.name, "grab");  // the previous record stays
}

}  // namespace
