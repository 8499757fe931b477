// The rules for each kind of ad, on a running mediation stand-in.
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/ads/AdTimer.h"
#include "game/ads/ShowInterstitial.h"
#include "game/ads/showNativeBanner.h"
#include "game/level/GameManager.h"

using namespace engine;
using namespace game_testing;

namespace {

// StartNetwork brings a test to a steady state: network up, ads loaded, first app-open ad gone and
// the gate open. Finish returns it to that state after an interstitial, so requests can follow one
// another without waiting on leftovers.
class Rules : public AdTest {
protected:
    // The ad object with the mediation service started and every ad loaded.
    void StartNetwork(Ad_Percentage share = Ad_Percentage::Percent_100, int missCount = 1) {
        LoadAdObject();
        settings->_AdProvider = Ad_Provider::CAS;
        settings->_AdPercentage = share;
        Play(3.1f);  // the fallback starts the network with these values
        // Set after the wait because the first frame replaces MissCount; a value assigned next to
        // the provider and share above would be lost.
        settings->MissCount = missCount;
        ASSERT_TRUE(PlayUntil([&] {
            return sdk->interstitial().isLoaded() && sdk->rewarded().isLoaded() &&
                   sdk->banner().isLoaded() && sdk->nativeBanner().isLoaded();
        }));
        // The first app-open ad of the run shows itself once loaded; let it run its course.
        ASSERT_TRUE(PlayUntil([&] { return manager->StartAppOpen; }));
        ASSERT_TRUE(PlayUntil(
            [&] { return AdMediation::CurrentFullscreenAd().kind == AdKind::None; }, 20.f));
        // Many tests read a closed gate as the sign that a request got through, so it has to be
        // open before they begin.
        ASSERT_TRUE(PlayUntil([&] { return manager->canShowAppOpen; }));
    }
    // Runs one frame first, so that an ad asked for just before has had the chance to appear.
    AdKind OnScreen() {
        Step(1, kAdDt);
        return AdMediation::CurrentFullscreenAd().kind;
    }
    void Finish() {
        ASSERT_TRUE(PlayUntil(
            [&] { return AdMediation::CurrentFullscreenAd().kind == AdKind::None; }, 20.f));
        // The next interstitial has to be loaded again, or the following request would have
        // nothing to show and look like a swallowed one.
        ASSERT_TRUE(PlayUntil([&] { return sdk->interstitial().isLoaded(); }));
        ASSERT_TRUE(PlayUntil([&] { return manager->canShowAppOpen; }));
    }
};

TEST_F(Rules, InterstitialsAfterTheInstallsFirstMissCountAreShown) {
    StartNetwork(Ad_Percentage::Percent_100, 1);
    manager->ShowInterstitial();
    // The default of -1 tells a missing key from a stored count. Here request 1 takes the counter
    // from nothing to 1, which uses up MissCount; requests 2 and 3 leave it at 1.
    EXPECT_EQ(Preferences::GetInt("AdsMiss", -1), 1);
    EXPECT_TRUE(manager->canShowAppOpen);  // swallowed: the gate stays open
    EXPECT_EQ(OnScreen(), AdKind::None);
    for (int i = 0; i < 2; ++i) {
        manager->ShowInterstitial();
        EXPECT_FALSE(manager->canShowAppOpen);
        EXPECT_EQ(OnScreen(), AdKind::Interstitial);
        EXPECT_EQ(Preferences::GetInt("AdsMiss", -1), 1);
        Finish();
    }
}

TEST_F(Rules, HalfShareTogglesAlsoOnSwallowedRequests) {
    StartNetwork(Ad_Percentage::Percent_50, 1);
    // request 1 swallowed, 2 shown, 3 skipped, 4 shown
    const bool shown[] = {false, true, false, true};
    // The flag starts clear, and a clear flag means skip. Request 1 goes to the miss count but
    // still sets the flag, so 2 shows and clears it, 3 is skipped and sets it, and 4 shows. Were
    // request 1 not to toggle, 2 would be skipped.
    for (bool expected : shown) {
        manager->ShowInterstitial();
        EXPECT_EQ(!manager->canShowAppOpen, expected);
        EXPECT_EQ(OnScreen() == AdKind::Interstitial, expected);
        if (expected) Finish();
    }
    // A later run starts with the flag clear: its first request is skipped.
    manager->toggleAd = false;
    manager->ShowInterstitial();
    EXPECT_TRUE(manager->canShowAppOpen);
}

TEST_F(Rules, MissCountRaisedLaterSwallowsTheDifferenceAndZeroSwallowsNothing) {
    StartNetwork(Ad_Percentage::Percent_100, 0);
    manager->ShowInterstitial();
    EXPECT_EQ(OnScreen(), AdKind::Interstitial);
    // With MissCount at 0 the counter is not even written, so the raise to 2 below starts from an
    // absent key: two requests bring it to 2, and the third is shown.
    EXPECT_FALSE(Preferences::HasKey("AdsMiss"));
    Finish();
    settings->MissCount = 2;
    manager->ShowInterstitial();
    manager->ShowInterstitial();
    EXPECT_EQ(Preferences::GetInt("AdsMiss", -1), 2);
    EXPECT_EQ(OnScreen(), AdKind::None);
    manager->ShowInterstitial();
    EXPECT_EQ(OnScreen(), AdKind::Interstitial);
}

TEST_F(Rules, DisableAllAdsMovesNeitherFlagNorCounter) {
    // Half share and a miss count of 1 give both the flag and the counter a reason to move, should
    // a request get past the DisableAllAds check.
    StartNetwork(Ad_Percentage::Percent_50, 1);
    manager->HideBanner();  // up since the first app-open ad closed
    settings->DisableAllAds = true;
    // An odd number of requests matters: a flag toggled three times would end up set, while after
    // an even number it would be clear again and prove nothing.
    for (int i = 0; i < 3; ++i) manager->ShowInterstitial();
    EXPECT_FALSE(manager->toggleAd);
    EXPECT_FALSE(Preferences::HasKey("AdsMiss"));
    EXPECT_TRUE(manager->canShowAppOpen);
    manager->ShowBanner();
    manager->ShowAppOpen();
    EXPECT_EQ(OnScreen(), AdKind::None);
    EXPECT_TRUE(AdMediation::VisibleBanners().empty());
}

TEST_F(Rules, TheAppOpenGateOpensTwoGameSecondsAfterTheLatestRequest) {
    StartNetwork(Ad_Percentage::Percent_100, 0);
    manager->ShowInterstitial();  // at 0 s
    Play(1.f);
    manager->ShowRewardedAd();  // at 1 s: the gate opens at 3 s, not 2 s
    Play(1.5f);
    // 2.5 s have passed: beyond the 2 s of the first request, but short of the 3 s set by the
    // second. The next 0.6 s lead to 3.1 s.
    EXPECT_FALSE(manager->canShowAppOpen);
    Play(0.6f);
    EXPECT_TRUE(manager->canShowAppOpen);
    Time::SetTimeScale(0.f);
    manager->ShowInterstitial();
    Play(5.f);
    EXPECT_FALSE(manager->canShowAppOpen);  // game time stands still
}

TEST_F(Rules, ForegroundShowsAnAppOpenOnlyOnceTheGateIsOpenAndTheBannerReturnsAfter) {
    StartNetwork(Ad_Percentage::Percent_100, 0);
    // The first app-open ad was used up in StartNetwork, so its successor must be loaded before a
    // return to the foreground can show anything.
    ASSERT_TRUE(PlayUntil([&] { return sdk->appOpen().isLoaded(); }));
    manager->ShowBanner();
    Step(1, kAdDt);
    ASSERT_EQ(AdMediation::VisibleBanners().size(), 1u);
    manager->ShowInterstitial();
    Finish();  // the gate opens 2 s after the request; the interstitial took longer
    manager->ShowInterstitial();
    Play(1.f);
    // One second after the request the gate is still shut, so coming to the foreground must leave
    // the interstitial on screen.
    AdMediation::NotifyForeground();
    Step(2, kAdDt);
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Interstitial);
    Finish();
    AdMediation::NotifyForeground();
    EXPECT_EQ(OnScreen(), AdKind::AppOpen);
    EXPECT_TRUE(AdMediation::VisibleBanners().empty());  // hidden for the app-open ad
    // Closing is tried again until the call reports success.
    ASSERT_TRUE(PlayUntil([&] { return AdMediation::CloseFullscreenAd(); }));
    Step(2, kAdDt);
    EXPECT_EQ(AdMediation::VisibleBanners().size(), 1u);  // shown again once it closed
    EXPECT_TRUE(sdk->appOpen().isLoading());              // and the next one is on its way
}

TEST_F(Rules, NativeBannerPanelSwapsTheBanners) {
    StartNetwork();
    manager->ShowBanner();
    GameObject& panel = Make("Panel");
    // Off while the component is added, so that the swap comes from the SetActive(true) below. No
    // frame runs before the checks: the banners change within the SetActive calls themselves.
    panel.SetActive(false);
    panel.AddComponent<showNativeBanner>();
    panel.SetActive(true);
    auto visible = [] {
        std::vector<AdKind> kinds;
        for (const BannerState& b : AdMediation::VisibleBanners()) kinds.push_back(b.kind);
        return kinds;
    };
    // Comparing the whole list also catches both banners being up at once.
    EXPECT_EQ(visible(), std::vector<AdKind>{AdKind::NativeBanner});
    panel.SetActive(false);
    EXPECT_EQ(visible(), std::vector<AdKind>{AdKind::Banner});
}

TEST_F(Rules, MixedProviderRoutesToTheMediationServiceAndAdMobShowsNothing) {
    StartNetwork(Ad_Percentage::Percent_100, 0);
    settings->_AdProvider = Ad_Provider::Admob_CAS;
    manager->ShowBanner();
    EXPECT_EQ(AdMediation::VisibleBanners().size(), 1u);
    manager->ShowInterstitial();
    EXPECT_EQ(OnScreen(), AdKind::Interstitial);
    Finish();
    settings->_AdProvider = Ad_Provider::AdMob;
    manager->HideBanner();  // AdMob's hide: the mediation banner stays up
    EXPECT_EQ(AdMediation::VisibleBanners().size(), 1u);
    manager->HideNativeAd();  // asks both, whatever the provider
    manager->ShowInterstitial();
    // The gate shuts on the request itself, even though this provider puts nothing on screen.
    EXPECT_FALSE(manager->canShowAppOpen);
    EXPECT_EQ(OnScreen(), AdKind::None);
}

TEST_F(Rules, RequestsBeforeTheSdkIsInitialisedAreIgnored) {
    LoadAdObject();
    settings->_AdProvider = Ad_Provider::CAS;
    settings->MissCount = 0;
    Step(1, kAdDt);
    // Set again because the first frame has just replaced it; otherwise the miss count could
    // swallow the request and hide what is tested here.
    settings->MissCount = 0;
    manager->ShowInterstitial();
    manager->ShowBanner();
    cas->OnRewardGiven();
    EXPECT_EQ(OnScreen(), AdKind::None);
    EXPECT_TRUE(AdMediation::VisibleBanners().empty());
    // An early request does not start a load either.
    EXPECT_FALSE(sdk->interstitial().isLoading());
}

// Fixture with an AdTimer of 10 s that has already run for 3.1 s when a test begins.
class Timer : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        LoadAdObject();
        settings->_AdProvider = Ad_Provider::CAS;
        // Only the pause flag of the level's manager is read; its object stays off.
        GameObject& level = Make("Level");
        level.SetActive(false);
        game = &level.AddComponent<GameManager>();
        GameManager::instance = game;
        GameObject& clock = Make("AdClock");
        // Kept off until TimerMax is set, so the timer first becomes active with the 10 s in
        // place.
        clock.SetActive(false);
        timer = &clock.AddComponent<AdTimer>();
        timer->TimerMax = 10.f;
        clock.SetActive(true);
        Play(3.1f);
        // Written after the first frames, which replace MissCount. At 0 nothing is swallowed, so a
        // timer request shows up as a closed gate.
        settings->MissCount = 0;
        Preferences::SetInt("AdsMiss", 0);
    }
    GameManager* game = nullptr;
    AdTimer* timer = nullptr;
};

TEST_F(Timer, AsksAfterTimerMaxOfUnpausedPlay) {
    // 3.1 s have passed; the first request comes at 10 s of play.
    Play(6.8f);
    // 3.1 + 6.8 = 9.9 s, just short of 10. The 30 s of pause add nothing, and 0.2 s more of play
    // reach 10.1 s.
    EXPECT_TRUE(manager->canShowAppOpen);
    game->isPaused = true;
    Play(30.f);
    EXPECT_TRUE(manager->canShowAppOpen);
    game->isPaused = false;
    Play(0.2f);
    EXPECT_FALSE(manager->canShowAppOpen);
}

TEST_F(Timer, WithoutAnAdManagerItRestartsAndRequestsNothing) {
    Destroy(root);
    // Brings the play time to 28.1 s, well past TimerMax, with no manager left to ask.
    Play(25.f);
    EXPECT_EQ(Preferences::GetInt("AdsMiss", 0), 0);
    EXPECT_GT(timer->TimerMax, 0.f);
}

TEST_F(Timer, RequestComponentAsksEachTimeItBecomesActive) {
    GameObject& panel = Make("PausePanel");
    panel.SetActive(false);
    panel.AddComponent<ShowInterstitial>();
    // Above the two requests made here, so each is swallowed and the counter works as a count of
    // requests: 1, then 2.
    settings->MissCount = 3;
    for (int i = 1; i <= 2; ++i) {
        panel.SetActive(true);
        panel.SetActive(false);
        EXPECT_EQ(Preferences::GetInt("AdsMiss", 0), i);
    }
}

}  // namespace
