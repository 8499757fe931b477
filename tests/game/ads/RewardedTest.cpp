// The rewarded-ad protocol: the overlay, the reward event and its listeners.
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace game_testing;

namespace {

class Rewarded : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        LoadAdObject();
        settings->_AdProvider = Ad_Provider::CAS;
        canvas = SceneManager::FindObject("AdObject/AdCanvas");
        loading = SceneManager::FindObject("AdObject/AdCanvas/AdLoadingPanel");
        failed = SceneManager::FindObject("AdObject/AdCanvas/AdFailedToLoad");
    }
    void StartNetwork() {
        Play(3.1f);
        ASSERT_TRUE(PlayUntil([&] { return sdk->rewarded().isLoaded(); }));
        ASSERT_TRUE(PlayUntil([&] { return manager->StartAppOpen; }));
        ASSERT_TRUE(PlayUntil(
            [&] { return AdMediation::CurrentFullscreenAd().kind == AdKind::None; }, 20.f));
    }
    // A requester as the level's UI and the abilities make one.
    void Request(const Object& owner, int& paid) {
        manager->onRewardedComplete.RemoveAllListeners();
        manager->onRewardedComplete.AddListener(owner, [&paid] { ++paid; });
        manager->ShowRewardedAd();
    }
    bool Overlay(bool canvasOn, bool loadingOn, bool failedOn) {
        return canvas->activeSelf() == canvasOn && loading->activeSelf() == loadingOn &&
               failed->activeSelf() == failedOn;
    }
    GameObject* canvas = nullptr;
    GameObject* loading = nullptr;
    GameObject* failed = nullptr;
};

TEST_F(Rewarded, AWatchedAdPaysOnceAfterTheRequestAndHidesTheOverlay) {
    StartNetwork();
    GameObject& ui = Make("UI");
    int paid = 0;
    Request(ui, paid);
    EXPECT_EQ(paid, 0);  // never inside the request
    EXPECT_TRUE(Overlay(true, true, false));
    Step(1, kAdDt);
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Rewarded);
    // The quick network's ad runs 2 s, inside the 5 s wait: no failure panel follows.
    ASSERT_TRUE(PlayUntil([&] { return paid > 0; }, 4.f));
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Overlay(false, false, false));
    EXPECT_EQ(manager->onRewardedComplete.listenerCount(), 0);
    Play(5.f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Overlay(false, false, false));
}

TEST_F(Rewarded, WithoutAnAdTheFailurePanelFollowsFiveGameSecondsAfterTheFirstRequest) {
    settings->DisableAllAds = true;
    Play(3.1f);
    GameObject& ui = Make("UI");
    int paid = 0;
    Request(ui, paid);
    Play(3.f);
    Request(ui, paid);  // a second request 3 s later: its own wait, the first still runs
    Play(1.9f);
    EXPECT_TRUE(Overlay(true, true, false));
    Play(0.2f);
    EXPECT_TRUE(Overlay(true, false, true));
    // Closing without GiveRewardOnFailed pays nothing; the stale handler stays until the
    // next requester clears it.
    manager->CloseFailedPanel();
    EXPECT_TRUE(Overlay(false, false, false));
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(manager->onRewardedComplete.listenerCount(), 1);
    // The second request's wait still ends in its failure step, under the closed canvas.
    Play(3.5f);
    EXPECT_TRUE(Overlay(false, false, true));
}

TEST_F(Rewarded, ClosingTheFailurePanelPaysWhenTheDesignerSaysSo) {
    settings->DisableAllAds = true;
    manager->GiveRewardOnFailed = true;
    Play(3.1f);
    GameObject& ui = Make("UI");
    int paid = 0;
    Request(ui, paid);
    Play(5.1f);
    ASSERT_TRUE(Overlay(true, false, true));
    manager->CloseFailedPanel();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Overlay(false, false, false));
    EXPECT_EQ(manager->onRewardedComplete.listenerCount(), 0);
}

TEST_F(Rewarded, EachRequesterClearsTheOthersHandlerAndDeadOwnersAreSkipped) {
    settings->DisableAllAds = true;
    manager->GiveRewardOnFailed = true;
    Play(3.1f);
    GameObject& level = Make("UI");
    GameObject& ability = Make("Ability");
    int revived = 0, refilled = 0;
    Request(level, revived);
    Request(ability, refilled);
    manager->GiveReward();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(refilled, 1);

    Request(level, revived);
    Destroy(&level);  // the level unloaded while the ad ran
    manager->GiveReward();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(manager->onRewardedComplete.listenerCount(), 0);
    // A reward with no request pending raises nothing and hides the overlay.
    manager->GiveReward();
    EXPECT_TRUE(Overlay(false, false, false));
}

TEST_F(Rewarded, AHandlerThatAsksAgainKeepsItsNewListenerUntilTheNextReward) {
    settings->DisableAllAds = true;
    Play(3.1f);
    GameObject& ui = Make("UI");
    int paid = 0;
    std::function<void()> askAgain = [&] {
        ++paid;
        if (paid == 1) Request(ui, paid);
    };
    manager->onRewardedComplete.AddListener(ui, askAgain);
    manager->ShowRewardedAd();
    manager->GiveReward();
    EXPECT_EQ(paid, 1);
    manager->GiveReward();
    EXPECT_EQ(paid, 1);  // the manager emptied the event after raising it
}

TEST_F(Rewarded, RewardEventBeforeTheSdkIsInitialisedPaysNothing) {
    Step(1, kAdDt);
    GameObject& ui = Make("UI");
    int paid = 0;
    manager->onRewardedComplete.AddListener(ui, [&] { ++paid; });
    sdk->rewarded().onReward.Invoke();  // the scene binding reaches the adapter
    EXPECT_EQ(paid, 0);
    StartNetwork();
    sdk->rewarded().onReward.Invoke();
    EXPECT_EQ(paid, 1);
}

}  // namespace
