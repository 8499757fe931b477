/*
 * Checks how JSON replies become records and how a record changes the live ad settings, without a
 * host or a scene file. FromJson fills a record and leaves members that are missing or of the
 * wrong kind at their defaults; it fails only when the text is not a JSON object. ApplyRecord then
 * writes the record into an AdSettings made by the fixture. That object is reused by all cases of
 * a test, so each case first sets it to known values.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "engine/reflect/JsonRecord.h"
#include "game/ads/getData.h"

using namespace engine;
using namespace game_testing;

namespace {

// What the remote record makes of the live settings, which start as the designer left them.
struct ApplyCase {
    const char* json;
    bool isRussia;
    // The values expected after applying, when the settings start at Admob_CAS and Percent_50.
    Ad_Provider provider;
    Ad_Percentage percentage;
};

class Mapping : public GameTest {
protected:
    AdSettings& Settings() {
        // Made on first use and shared by later calls in the same test. Each test gets a new
        // fixture object, so the pointer starts out null again.
        if (!settings) settings = &Make("Ads").AddComponent<AdSettings>();
        return *settings;
    }
    AdSettings* settings = nullptr;
};

TEST_F(Mapping, ProviderAndPercentageByLowerCasedName) {
    // Letter case is ignored, but otherwise the text must match exactly. The two values fail
    // differently: an unknown provider leaves the old one, while an unknown percentage becomes
    // 100. So "p50 " with its trailing space gives Percent_100.
    const ApplyCase cases[] = {
        {R"({"AdProvider":"admob","AdPercentage":"p50"})", false, Ad_Provider::AdMob,
         Ad_Percentage::Percent_50},
        {R"({"AdProvider":"CAS","AdPercentage":"P50"})", false, Ad_Provider::CAS,
         Ad_Percentage::Percent_50},
        {R"({"AdProvider":"cas","AdPercentage":"pRoBably"})", false, Ad_Provider::CAS,
         Ad_Percentage::Percent_100},
        {R"({"AdProvider":"Admob_CAS","AdPercentage":"p100"})", false, Ad_Provider::Admob_CAS,
         Ad_Percentage::Percent_100},
        // No trimming, no loose matching: the provider stays as it was (Admob_CAS below).
        {R"({"AdProvider":" cas","AdPercentage":"p50 "})", false, Ad_Provider::Admob_CAS,
         Ad_Percentage::Percent_100},
        {R"({"AdProvider":"admob cas","AdPercentage":"50"})", false, Ad_Provider::Admob_CAS,
         Ad_Percentage::Percent_100},
        {R"({"AdProvider":"","AdPercentage":""})", false, Ad_Provider::Admob_CAS,
         Ad_Percentage::Percent_100},
        // A record without the two texts, or with other kinds of value, does not fault:
        // the provider stays and the share counts as any other text.
        {R"({"DisableAllAds":true})", false, Ad_Provider::Admob_CAS, Ad_Percentage::Percent_100},
        {R"({"AdProvider":1,"AdPercentage":null})", false, Ad_Provider::Admob_CAS,
         Ad_Percentage::Percent_100},
        {R"({"AdProvider":["cas"],"AdPercentage":{"p":50}})", false, Ad_Provider::Admob_CAS,
         Ad_Percentage::Percent_100},
        // The region override wins over every remote provider.
        {R"({"AdProvider":"admob","AdPercentage":"p50"})", true, Ad_Provider::CAS,
         Ad_Percentage::Percent_50},
        {R"({"AdPercentage":"p50"})", true, Ad_Provider::CAS, Ad_Percentage::Percent_50},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.json);
        AdSettings& s = Settings();
        s._AdProvider = Ad_Provider::Admob_CAS;
        // Starting at 50 rather than 100 makes the fallback visible: a percentage that was merely
        // left alone would still read 50 and fail the cases that expect 100.
        s._AdPercentage = Ad_Percentage::Percent_50;
        // A new record for each case, so a member missing from this text cannot keep a value from
        // the previous one.
        ImportSettings::adsControl record;
        ASSERT_TRUE(FromJson(c.json, record));
        ImportSettings::ApplyRecord(record, s, c.isRussia);
        EXPECT_EQ(s._AdProvider, c.provider);
        EXPECT_EQ(s._AdPercentage, c.percentage);
    }
}

TEST_F(Mapping, SwitchesAndCountAreCopiedAndMissingOnesClear) {
    struct Case {
        const char* json;
        bool allOff, appOpenOff;
        int missCount;
    } cases[] = {
        {R"({"DisableAllAds":true,"DisableAppOpen":true,"MissCount":3})", true, true, 3},
        {R"({"MissCount":-2,"Extra":"ignored","ReviewClr":"#fff"})", false, false, -2},
        {R"({})", false, false, 0},
        {R"({"DisableAllAds":"true","MissCount":"3"})", false, false, 0},
        {R"({"MissCount":2.5,"DisableAppOpen":1})", false, false, 0},
    };
    // Values of the wrong kind are not converted: "true" and 1 do not switch a flag on, "3" is not
    // read as a number and 2.5 is not rounded. They end as false or 0, just like missing members.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AdSettings& s = Settings();
        // Both switches start on and the count at 9, a value no case expects, so a field that
        // ApplyRecord skipped would show. Unlike the provider, these three do not survive a record
        // that lacks them: {} turns 9 into 0.
        s.DisableAllAds = s.DisableAppOpen = true;
        s.MissCount = 9;
        ImportSettings::adsControl record;
        ASSERT_TRUE(FromJson(c.json, record));
        ImportSettings::ApplyRecord(record, s, false);
        EXPECT_EQ(s.DisableAllAds, c.allOff);
        EXPECT_EQ(s.DisableAppOpen, c.appOpenOff);
        EXPECT_EQ(s.MissCount, c.missCount);
    }
}

TEST_F(Mapping, TextsThatAreNotObjectsAreRejected) {
    // Covers empty text, valid JSON that is not an object, an object without its closing brace,
    // and a web page sent in place of JSON. All three record types must refuse each of them.
    for (const char* text : {"", "[]", "\"cas\"", "42", "{\"AdProvider\":\"cas\"", "<html>"}) {
        SCOPED_TRACE(text);
        ImportSettings::adsControl record;
        EXPECT_FALSE(FromJson(text, record));
        getData::DataRz data;
        EXPECT_FALSE(FromJson(text, data));
        EXPECT_FALSE(RegionCheck::IpApiData::CreateFromJSON(text).has_value());
    }
}

TEST_F(Mapping, SecondRecordAndGeolocationReply) {
    getData::DataRz data;
    // The unknown member "more" is ignored and does not make the parse fail.
    ASSERT_TRUE(FromJson(R"({"name":"grab","version":1.5,"features":true,"more":[1]})", data));
    EXPECT_EQ(data.name, "grab");
    EXPECT_FLOAT_EQ(data.version, 1.5f);
    EXPECT_TRUE(data.features);
    getData::DataRz wrong;
    // Wrong kinds still count as a successful parse, so a caller cannot tell this record from one
    // whose members were absent; the text "1.5" is not read as a number.
    ASSERT_TRUE(FromJson(R"({"name":7,"version":"1.5","features":"yes"})", wrong));
    EXPECT_EQ(wrong.name, "");
    EXPECT_EQ(wrong.version, 0.f);
    EXPECT_FALSE(wrong.features);

    auto geo = RegionCheck::IpApiData::CreateFromJSON(R"({"ip":"1.2.3.4","country_name":"Chile"})");
    ASSERT_TRUE(geo.has_value());
    EXPECT_EQ(geo->country_name, "Chile");
    // A null country still yields a record, only with an empty name. That differs from text that
    // is not an object, where the optional itself is empty.
    auto none = RegionCheck::IpApiData::CreateFromJSON(R"({"country_name":null})");
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->country_name, "");
}

}  // namespace
