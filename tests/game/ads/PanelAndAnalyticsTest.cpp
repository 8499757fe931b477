// The ad debug panel, the analytics start-up and the tracking prompt.
#include <gtest/gtest.h>

#include <fstream>

#include "AdFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/ui/Text.h"
#include "game/ads/MyAnalytics.h"

using namespace engine;
using namespace game_testing;

namespace {

class Panel : public AdTest {
protected:
    // The field must name an object under the panel that carries a Text, since neither lookup is
    // checked here.
    std::string Shown(const std::string& field) {
        return SceneManager::FindObject("AdObject/AdDebugCanvas/Panel/" + field)
            ->GetComponent<Text>()
            ->text;
    }
};

TEST_F(Panel, SettingsShowOnceASecondInGameTimeAndReadinessEveryFrame) {
    LoadAdObject();
    settings->_AdProvider = Ad_Provider::Admob_CAS;
    settings->_AdPercentage = Ad_Percentage::Percent_50;
    settings->DisableAllAds = true;
    // 0.95 s is 19 frames of 0.05 s, just short of the first settings refresh. The provider still
    // shows the scene's dash while AdmobInter has already been written, which separates the two
    // refresh rates. The next two frames cross the one-second mark.
    Play(0.95f);
    EXPECT_EQ(Shown("adProvider"), "-");  // the scene's text for the first second
    EXPECT_EQ(Shown("AdmobInter"), "False");
    Play(0.1f);
    EXPECT_EQ(Shown("adProvider"), "Admob_CAS");
    EXPECT_EQ(Shown("adpercent"), "Percent_50");
    EXPECT_EQ(Shown("disableads"), "True");
    EXPECT_EQ(Shown("disableAO"), "False");
    EXPECT_EQ(Shown("misscount"), "1");
    settings->MissCount = -4;
    // At scale 0 the 40 frames played add no game time, so the changed count must stay hidden. One
    // second at normal scale then brings -4 onto the panel.
    Time::SetTimeScale(0.f);
    Play(2.f);
    EXPECT_EQ(Shown("misscount"), "1");
    Time::SetTimeScale(1.f);
    Play(1.f);
    EXPECT_EQ(Shown("misscount"), "-4");
    for (const char* field : {"AdmobRewarded", "AdmobAO", "AdmobBanner", "AdmobNative"})
        EXPECT_EQ(Shown(field), "False") << field;
    for (const char* field : {"CASInter", "CASRewarded", "CASAO", "CASBanner", "CASNative"})
        EXPECT_EQ(Shown(field), "-") << field;
}

class AnalyticsStart : public AdTest {
protected:
    // Reads the file afresh on each call. The tests call it straight after LogEvent with no frame
    // between, so an event must be readable from the file by the time LogEvent returns.
    std::string Events() {
        std::ifstream in(Analytics::EventFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AnalyticsStart, LaunchEventAndBoundEventsLandInTheEventFile) {
    LoadAdObject();
    MyAnalytics* analytics = root->GetComponent<MyAnalytics>();
    ASSERT_NE(analytics, nullptr);
    // The instance is already set by loading the scene, before any frame has run, whereas app
    // stays null until the second frame.
    EXPECT_EQ(MyAnalytics::instance.get(), analytics);
    EXPECT_EQ(analytics->app, nullptr);
    Step(1, kAdDt);
    EXPECT_EQ(analytics->app, nullptr);  // the check completes in a later frame
    Step(1, kAdDt);
    EXPECT_EQ(analytics->app, &Analytics::DefaultApp());
    analytics->LogEvent("player_death");
    std::string events = Events();
    EXPECT_NE(events.find("\"event\":\"app_launch\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"event\":\"player_death\""), std::string::npos) << events;
}

TEST_F(AnalyticsStart, AFailingDependencyCheckLogsItsStatusAndEventsStillPass) {
    Analytics::SetCheckStatus(DependencyStatus::UnavailableMissing);
    LoadAdObject();
    GameObject& second = Make("SecondAnalytics");
    second.SetActive(false);
    MyAnalytics& other = second.AddComponent<MyAnalytics>();
    second.SetActive(true);
    LogCapture log;
    Step(3, kAdDt);
    // Two components each run their own check, hence two lines. The later one does not replace the
    // first as the instance.
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 2);
    MyAnalytics* first = root->GetComponent<MyAnalytics>();
    EXPECT_EQ(MyAnalytics::instance.get(), first);
    EXPECT_EQ(first->app, nullptr);
    // This component is not the instance and its check failed, yet its event still reaches the
    // file: logging does not depend on the check's outcome.
    other.LogEvent("level_won");
    EXPECT_NE(Events().find("level_won"), std::string::npos);
    // Puts back the status changed at the top, so the failure does not carry over. The body uses
    // only EXPECT checks, so a failed one does not skip this line.
    Analytics::SetCheckStatus(DependencyStatus::Available);
}

}  // namespace
