/*
 * Steps the ad mediation service through simulated frames and checks which events it raises, in
 * what order and in which frame. The fixture installs known network settings, creates a manager
 * and has its signals append names to one shared list. A typical test initialises the manager,
 * loads a unit, shows it and then steps time. The helpers for the first two steps empty the list,
 * so later checks see only what followed. Screen state changes inside the call, while events
 * arrive in a later frame.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdMediationManager.h"
#include "engine/services/ads/AdNetwork.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace engine::testing {

// A game-side target for the designer-bound reward event.
class RewardTarget : public Component {
public:
    // The scene file binds the reward event by the string "Earn", so this registered name has to
    // match the one in the JSON of the scene test.
    static void Reflect(TypeBuilder<RewardTarget>& t) { t.Method("Earn", &RewardTarget::Earn); }
    void Earn() { ++earned; }
    int earned = 0;
};

REGISTER_TYPE(RewardTarget)

}  // namespace engine::testing

namespace {

// At this step 0.5 s is 5 frames, 1 s is 10 and 5 s is 50. The frame counts in the tests are
// derived from these.
constexpr float kDt = 0.1f;

// With a fill rate of 1 loads succeed, so tests are not left to chance. A test that needs other
// behaviour changes a copy and installs it before initialising.
AdNetworkSettings TestNetwork() {
    AdNetworkSettings s;
    s.seed = 7;
    s.fillRate = 1.f;
    s.initLatency = 0.5f;
    s.loadLatency = 1.f;
    s.adLength = 5.f;
    s.closeDelay = 1.f;
    s.watchRewardedToEnd = true;
    s.autoReload = true;
    return s;
}

class Ads : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdMediation::SetNetworkSettings(TestNetwork());
        manager = &Make("Ads").AddComponent<AdMediationManager>();
        Watch(*manager);
    }

    // Interstitials and banners get no listener here, so a test can let an interstitial close and
    // still expect an empty list.
    void Watch(AdMediationManager& m) {
        m.onInitialized.Add([this] { events.push_back("initialized"); });
        m.appOpen().onLoaded.Add([this] { events.push_back("app-open loaded"); });
        m.appOpen().onClosed.Add([this] { events.push_back("app-open closed"); });
        m.rewarded().onReward.AddListener([this] { events.push_back("reward"); });
        m.rewarded().onClosed.Add([this] { events.push_back("rewarded closed"); });
    }

    // Seconds suits spans where the exact frame is unimportant. Frames is for checking the frame
    // just before and the one in which something happens.
    void Seconds(float s) { Run(s, kDt); }
    void Frames(int n) { Step(n, kDt); }

    // The wait equals the initLatency of TestNetwork, so a test that lengthens that latency cannot
    // use this helper as it stands.
    void Initialized() {
        manager->Initialize();
        Seconds(0.5f);
        ASSERT_TRUE(manager->isInitialized());
        events.clear();
    }
    // Steps exactly one loadLatency. Time also passes for everything else, so an ad already on
    // screen would move on by 1 s.
    void Loaded(AdUnit& unit) {
        unit.Load();
        Seconds(1.f);
        ASSERT_TRUE(unit.isLoaded());
        events.clear();
    }

    AdMediationManager* manager = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(Ads, InitialiseRaisesInitialisedAfterTheLatencyAndNotInsideTheCall) {
    manager->Initialize();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(manager->isInitialized());
    // Four frames make 0.4 s, just short of the 0.5 s latency, and the fifth reaches it.
    Frames(4);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, Events{"initialized"});
    // A second call on an initialised manager must not raise the event again, even after well over
    // another latency.
    manager->Initialize();
    Seconds(2.f);
    EXPECT_EQ(events, Events{"initialized"});
}

TEST_F(Ads, InitialiseIsRefusedWhileTheObjectIsInactive) {
    manager->gameObject().SetActive(false);
    LogCapture log;
    manager->Initialize();
    EXPECT_TRUE(log.Contains("not initialised"));
    // The refused call is not remembered: activating the object afterwards does not start
    // initialisation.
    manager->gameObject().SetActive(true);
    Seconds(2.f);
    EXPECT_FALSE(manager->isInitialized());
    EXPECT_TRUE(events.empty());
}

// Here the object goes inactive after initialisation has begun, so the event is held back instead
// of being dropped.
TEST_F(Ads, InitialisedWaitsUntilTheObjectIsActiveAgain) {
    manager->Initialize();
    manager->gameObject().SetActive(false);
    Seconds(2.f);
    EXPECT_TRUE(events.empty());
    manager->gameObject().SetActive(true);
    EXPECT_TRUE(events.empty());
    // One frame is enough although the latency is five, so the wait ran out while the object was
    // inactive and only the delivery was pending.
    Frames(1);
    EXPECT_EQ(events, Events{"initialized"});
}

TEST_F(Ads, LoadsBeforeInitialisationAreIgnored) {
    LogCapture log;
    manager->interstitial().Load();
    manager->appOpen().Load();
    EXPECT_FALSE(manager->interstitial().isLoading());
    Initialized();
    // Twice the load latency passes, so a load that had been queued until initialisation would
    // have finished by now.
    Seconds(2.f);
    EXPECT_FALSE(manager->interstitial().isLoaded());
    EXPECT_FALSE(manager->appOpen().isLoaded());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("interstitial load ignored"));
}

TEST_F(Ads, AppOpenLoadRaisesLoadedAfterTheLatencyAndNotInsideTheCall) {
    Initialized();
    manager->appOpen().Load();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(manager->appOpen().isLoading());
    // Nine frames are 0.9 s of the 1 s load latency, and the tenth completes it.
    Frames(9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(manager->appOpen().isLoaded());
    Frames(1);
    EXPECT_EQ(events, Events{"app-open loaded"});
    EXPECT_TRUE(manager->appOpen().isLoaded());
    manager->appOpen().Load();  // one ad is ready already
    Seconds(2.f);
    EXPECT_EQ(events, Events{"app-open loaded"});
}

TEST_F(Ads, AppOpenShowCoversTheScreenUntilClosedAfterTheAdLength) {
    Initialized();
    Loaded(manager->appOpen());
    manager->appOpen().Show();
    EXPECT_TRUE(events.empty());
    FullscreenAdState state = AdMediation::CurrentFullscreenAd();
    EXPECT_EQ(state.kind, AdKind::AppOpen);
    // Time is summed from steps of 0.1, which a float cannot hold exactly, hence the tolerance.
    EXPECT_NEAR(state.secondsLeft, 5.f, 1e-4);
    EXPECT_FALSE(state.closable);
    EXPECT_FALSE(manager->appOpen().isLoaded());  // the shown ad is used up

    Seconds(1.f);
    state = AdMediation::CurrentFullscreenAd();
    EXPECT_NEAR(state.secondsLeft, 4.f, 1e-4);
    // One second has passed, which equals closeDelay, so the close control is now available with 4
    // of the 5 seconds left.
    EXPECT_TRUE(state.closable);
    // Ten frames have gone by already, so these 39 make 49, and the next one ends the 50-frame ad.
    Frames(39);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, Events{"app-open closed"});
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
}

TEST_F(Ads, RewardedWatchedToTheEndRaisesRewardThenClosed) {
    Initialized();
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Rewarded);
    Frames(49);
    EXPECT_TRUE(events.empty());
    Frames(1);
    // Both events come in the same frame, the reward first. The extra parentheses keep the macro
    // from splitting the list at its comma.
    EXPECT_EQ(events, (Events{"reward", "rewarded closed"}));
}

TEST_F(Ads, RewardedClosedEarlyRaisesClosedInTheNextFrameAndNoReward) {
    Initialized();
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    Frames(5);
    // Only 0.5 s of the 1 s close delay has passed, so the request is refused and the ad stays up.
    EXPECT_FALSE(AdMediation::CloseFullscreenAd());  // no close control yet
    Frames(5);
    EXPECT_TRUE(AdMediation::CloseFullscreenAd());
    // The screen is free as soon as the close is accepted, but the event waits for the next frame.
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, Events{"rewarded closed"});
    // This runs well past the ad's full 5 s, so a reward timer left running after the early close
    // would show up.
    Seconds(10.f);
    EXPECT_EQ(events, Events{"rewarded closed"});
}

TEST_F(Ads, AViewerWhoDoesNotWatchToTheEndLeavesWithoutTheReward) {
    AdNetworkSettings s = TestNetwork();
    s.watchRewardedToEnd = false;
    AdMediation::SetNetworkSettings(s);
    Initialized();
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    // The simulated viewer leaves as soon as closing is possible, at closeDelay: 9 frames are too
    // few and the tenth closes the ad without any call from the test.
    Frames(9);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, Events{"rewarded closed"});
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
}

TEST_F(Ads, CloseWithNothingOnScreenDoesNothing) {
    EXPECT_FALSE(AdMediation::CloseFullscreenAd());
    Initialized();
    EXPECT_FALSE(AdMediation::CloseFullscreenAd());
    Seconds(1.f);
    EXPECT_TRUE(events.empty());
}

// Units differ in whether they offer Show or Present, so each case carries its own call.
struct NothingLoadedCase {
    const char* name;
    std::function<void(AdMediationManager&)> request;
};

TEST_F(Ads, ShowsAndPresentsWithNothingLoadedShowNothing) {
    const std::vector<NothingLoadedCase> cases = {
        {"banner", [](AdMediationManager& m) { m.banner().Show(); }},
        {"native banner", [](AdMediationManager& m) { m.nativeBanner().Show(); }},
        {"app-open", [](AdMediationManager& m) { m.appOpen().Show(); }},
        {"interstitial", [](AdMediationManager& m) { m.interstitial().Present(); }},
        {"rewarded", [](AdMediationManager& m) { m.rewarded().Present(); }},
    };
    // The same requests run before and after initialisation on one manager, since having no ad
    // must lead to the same result in both states.
    for (bool initialised : {false, true}) {
        if (initialised) Initialized();
        for (const NothingLoadedCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (initialised ? ", initialised" : ""));
            c.request(*manager);
            EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
            EXPECT_TRUE(AdMediation::VisibleBanners().empty());
            // Six seconds outlast a 5 s ad, so one that had started unnoticed would have raised
            // its closed event.
            Seconds(6.f);
            EXPECT_TRUE(events.empty());
        }
    }
}

// Returning the base class reference lets one loop drive the different unit types. The lambdas
// spell out the return type because a deduced one would be a copy.
struct UnitCase {
    const char* name;
    std::function<AdUnit&(AdMediationManager&)> unit;
};

const std::vector<UnitCase> kUnits = {
    {"banner", [](AdMediationManager& m) -> AdUnit& { return m.banner(); }},
    {"native banner", [](AdMediationManager& m) -> AdUnit& { return m.nativeBanner(); }},
    {"app-open", [](AdMediationManager& m) -> AdUnit& { return m.appOpen(); }},
    {"interstitial", [](AdMediationManager& m) -> AdUnit& { return m.interstitial(); }},
    {"rewarded", [](AdMediationManager& m) -> AdUnit& { return m.rewarded(); }},
};

TEST_F(Ads, FillRateZeroNeverLoads) {
    AdNetworkSettings s = TestNetwork();
    s.fillRate = 0.f;
    AdMediation::SetNetworkSettings(s);
    Initialized();
    LogCapture log;
    for (const UnitCase& c : kUnits) {
        SCOPED_TRACE(c.name);
        AdUnit& unit = c.unit(*manager);
        for (int attempt = 0; attempt < 5; ++attempt) {
            unit.Load();
            Seconds(1.f);
            EXPECT_FALSE(unit.isLoaded());
            // A failed load must also end the loading state, or the next attempt would be taken
            // for a load in progress.
            EXPECT_FALSE(unit.isLoading());
        }
    }
    EXPECT_TRUE(events.empty());
    // Five units with five attempts each give 25 messages, so each request makes one draw and
    // nothing retries by itself.
    EXPECT_EQ(log.Count("Ads: no fill"), 25);
}

TEST_F(Ads, BannersShowAsStripsAtTheirPositionsUntilHidden) {
    Initialized();
    Loaded(manager->banner());
    Loaded(manager->nativeBanner());
    manager->banner().Show();
    auto strips = AdMediation::VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].kind, AdKind::Banner);
    EXPECT_EQ(strips[0].position, BannerPosition::Bottom);

    manager->nativeBanner().Show();
    // Hiding one strip must leave the other alone, so the native banner is the one that remains.
    manager->banner().Hide();
    strips = AdMediation::VisibleBanners();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].kind, AdKind::NativeBanner);
    EXPECT_EQ(strips[0].position, BannerPosition::Top);

    manager->nativeBanner().Hide();
    manager->banner().Show();  // a banner stays loaded after it was shown
    EXPECT_EQ(AdMediation::VisibleBanners().size(), 1u);
}

TEST_F(Ads, InterstitialPresentShowsTheOverlayAndLoadsAgainAfterClosing) {
    Initialized();
    Loaded(manager->interstitial());
    manager->interstitial().Present();
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Interstitial);
    // Presenting uses up the loaded ad at once, not when it closes.
    EXPECT_FALSE(manager->interstitial().isLoaded());
    Seconds(5.f);
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
    // autoReload starts the next load when the ad closes, and that load takes the usual 1 s.
    EXPECT_TRUE(manager->interstitial().isLoading());
    Seconds(1.f);
    EXPECT_TRUE(manager->interstitial().isLoaded());
}

TEST_F(Ads, WithoutAutoReloadAShownAdIsNotLoadedAgain) {
    AdNetworkSettings s = TestNetwork();
    s.autoReload = false;
    AdMediation::SetNetworkSettings(s);
    Initialized();
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    // The ad takes 5 s and a reload would take 1 s more, so 8 s leave room for an unwanted one to
    // finish.
    Seconds(8.f);
    EXPECT_FALSE(manager->rewarded().isLoaded());
    EXPECT_FALSE(manager->rewarded().isLoading());
}

TEST_F(Ads, ASecondFullscreenAdWaitsForTheScreenAndStaysLoaded) {
    Initialized();
    Loaded(manager->interstitial());
    Loaded(manager->rewarded());
    manager->interstitial().Present();
    // The screen is taken, so this call must neither replace the interstitial nor spend the
    // rewarded ad, which can then be presented later.
    manager->rewarded().Present();
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Interstitial);
    EXPECT_TRUE(manager->rewarded().isLoaded());
    Seconds(5.f);
    EXPECT_TRUE(events.empty());
    manager->rewarded().Present();
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Rewarded);
}

TEST_F(Ads, AdsRunOnWhileTheGameIsPaused) {
    Initialized();
    Loaded(manager->appOpen());
    // At time scale 0 scaled time stands still, so the ad's countdown has to follow unscaled time
    // to finish.
    Time::SetTimeScale(0.f);
    manager->appOpen().Show();
    Seconds(5.f);
    EXPECT_EQ(events, Events{"app-open closed"});
}

TEST_F(Ads, EventsCausedByHandlersComeInLaterFrames) {
    // The game's own chain, with every wait at 0: initialised -> load the app-open ad ->
    // loaded -> show it -> closed -> load the next one -> loaded.
    AdNetworkSettings s = TestNetwork();
    s.initLatency = s.loadLatency = s.adLength = s.closeDelay = 0.f;
    AdMediation::SetNetworkSettings(s);
    AdAppOpen& appOpen = manager->appOpen();
    std::vector<uint64_t> frames;
    manager->onInitialized.Add([&] {
        frames.push_back(Time::frameCount());
        appOpen.Load();
    });
    appOpen.onLoaded.Add([&] {
        frames.push_back(Time::frameCount());
        // The list has 2 entries at the first loaded event and 4 at the second, so the ad is shown
        // once and the chain ends.
        if (frames.size() == 2) appOpen.Show();
    });
    appOpen.onClosed.Add([&] {
        frames.push_back(Time::frameCount());
        // autoReload is on as well, yet the two together must produce a single loaded event.
        appOpen.Load();
    });
    manager->Initialize();
    // The four events come one frame apart. The frames beyond that would reveal any extra event.
    Frames(6);
    ASSERT_EQ(events,
              (Events{"initialized", "app-open loaded", "app-open closed", "app-open loaded"}));
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << i;
}

TEST_F(Ads, ACloseFromAHandlerRaisesClosedInALaterFrame) {
    Initialized();
    Loaded(manager->interstitial());
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    // Two seconds lie past the 1 s close delay but before the ad's end at 5 s, so the close
    // request in the handler is accepted.
    Seconds(2.f);
    uint64_t closedAt = 0, foregroundAt = 0;
    manager->rewarded().onClosed.Add([&] { closedAt = Time::frameCount(); });
    Signal<>::Id id = AdMediation::AppForeground().Add([&] {
        foregroundAt = Time::frameCount();
        // This closes the ad while events are being delivered. The closed event must wait for the
        // next frame and not join the current round.
        EXPECT_TRUE(AdMediation::CloseFullscreenAd());
    });
    AdMediation::NotifyForeground();
    Frames(2);
    // The signal is static and outlives this test, while the handler refers to local variables, so
    // it has to be removed before they go out of scope.
    AdMediation::AppForeground().Remove(id);
    // Without this check a handler that never ran would leave 0 here and make the comparison below
    // misleading.
    ASSERT_NE(foregroundAt, 0u);
    EXPECT_EQ(closedAt, foregroundAt + 1);
}

TEST_F(Ads, AThrowingHandlerIsLoggedAndTheOtherEventsStillCome) {
    Initialized();
    Loaded(manager->rewarded());
    // The fixture's own reward listener was added earlier. The exception must cost neither its
    // entry nor the closed event that follows.
    manager->rewarded().onReward.AddListener([] { throw std::runtime_error("handler broke"); });
    LogCapture log;
    manager->rewarded().Present();
    Seconds(5.f);
    EXPECT_TRUE(log.Contains("handler broke"));
    EXPECT_EQ(events, (Events{"reward", "rewarded closed"}));
}

TEST_F(Ads, DestroyingTheManagerTakesItsAdOffTheScreenSilently) {
    Initialized();
    Loaded(manager->interstitial());
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    Destroy(&manager->gameObject());
    Frames(1);
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
    // Runs past the time at which the ad would have ended, so no reward or closed event may come
    // from the destroyed manager. The fixture's pointer must not be used from here on.
    Seconds(6.f);
    EXPECT_TRUE(events.empty());
}

TEST_F(Ads, ForegroundEventComesInTheNextFrameOnceAndStopsAfterRemoval) {
    int raised = 0;
    Signal<>::Id id = AdMediation::AppForeground().Add([&] { ++raised; });
    AdMediation::NotifyForeground();
    // Two notifications before the next frame are merged into one event.
    AdMediation::NotifyForeground();
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
    Frames(3);
    EXPECT_EQ(raised, 1);
    AdMediation::AppForeground().Remove(id);
    AdMediation::NotifyForeground();
    Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(Ads, TheRewardEventAndBannerPositionsComeFromTheSceneFile) {
    // The process id keeps test processes running at the same time from sharing a folder.
    auto dir = std::filesystem::temp_directory_path() / ("ads-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "AdScene.json";
    std::ofstream(file) << R"({"objects": [
      {"id": "game", "name": "Game", "components": [{"type": "RewardTarget"}]},
      {"id": "ads", "name": "Ads", "components": [{"type": "AdMediationManager",
        "banner": {"position": 0},
        "rewarded": {"onReward": [{"target": "game", "component": "RewardTarget",
                                   "method": "Earn"}]}}]}
    ]})";
    std::string error;
    ASSERT_TRUE(SceneManager::LoadScene(file.string(), &error)) << error;
    std::filesystem::remove_all(dir);
    Scene* scene = SceneManager::GetActiveScene();
    auto* target = scene->Find("Game")->GetComponent<RewardTarget>();
    // Redirecting the fixture's pointer makes Initialized act on the loaded manager. Watch was
    // never called for this one, so the result is read from the target's counter and not from the
    // events list.
    manager = scene->Find("Ads")->GetComponent<AdMediationManager>();
    ASSERT_TRUE(target && manager);
    // The strips test shows Bottom for a banner that nobody configured, so Top proves that the
    // file's value was applied.
    EXPECT_EQ(manager->banner().position(), BannerPosition::Top);

    Initialized();
    Loaded(manager->rewarded());
    manager->rewarded().Present();
    Seconds(5.f);
    EXPECT_EQ(target->earned, 1);
}

TEST(AdNetworkTest, TheSameSeedGivesTheSameFills) {
    AdNetworkSettings s;
    s.fillRate = 0.5f;
    s.seed = 42;
    AdNetwork a(s), b(s);
    std::vector<bool> first, second;
    for (int i = 0; i < 64; ++i) {
        first.push_back(a.DrawFill());
        second.push_back(b.DrawFill());
    }
    EXPECT_EQ(first, second);
    // At a rate of 0.5 both outcomes must occur, since a generator stuck on one value would pass
    // the equality check too.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
    // Setting the same settings again restarts the sequence from the seed, so draws 65 to 128
    // repeat the first 64.
    a.SetSettings(s);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(a.DrawFill(), first[i]) << "draw " << i;
}

}  // namespace
