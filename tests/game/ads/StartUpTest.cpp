/*
 * Runs the ad object from loading to a started network and checks which provider starts, when, and
 * with which settings. Two routes lead to ManagerReady: a settings file served by the test host,
 * or a fallback after three game seconds. The route that comes first decides what is started for
 * the run; later settings still change the values but start no further network. Tests with a host
 * start it before LoadAdObject, so that the first fetch can reach it.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ads/AdMediationSystem.h"

using namespace engine;
using namespace game_testing;

namespace {

// MissCount 0 differs from the 1 that the first frame writes, so a test can tell the file's values
// from the fallback's.
const char* kCasSettings =
    R"({"AdProvider":"cas","AdPercentage":"p50","DisableAllAds":false,"DisableAppOpen":false,"MissCount":0})";

class StartUp : public AdTest {};

TEST_F(StartUp, RemoteSettingsFirstStartTheNetworkAtOnceWithTheirValues) {
    StartHost();
    Reply("settings.json", kCasSettings);
    LoadAdObject();
    // Differs from the file on purpose: CAS can then come only from the reply.
    settings->_AdProvider = Ad_Provider::AdMob;
    LogCapture log;
    Step(1, kAdDt);  // first frames: the fetch goes out, the 3 s wait starts
    SettleHttp();
    Step(2, kAdDt);  // delivered, then taken up by the routine
    EXPECT_TRUE(manager->ManagerReady);
    EXPECT_EQ(settings->_AdProvider, Ad_Provider::CAS);
    EXPECT_EQ(settings->_AdPercentage, Ad_Percentage::Percent_50);
    EXPECT_EQ(settings->MissCount, 0);
    EXPECT_TRUE(log.Contains(std::string("Data from Dropbox: ") + kCasSettings));
    // The CAS start routine waits loadDelay (0) and asks the SDK at once.
    Play(0.6f);
    EXPECT_TRUE(sdk->isInitialized());
    EXPECT_TRUE(cas->CasInitialized);
    EXPECT_EQ(host->Count("settings"), 1);
    // At 3 s nothing further starts.
    Play(3.f);
    EXPECT_EQ(host->Count("settings"), 1);
}

TEST_F(StartUp, WithoutAnswerTheFallbackStartsTheDesignerProviderAfterThreeGameSeconds) {
    LoadAdObject();  // offline links
    settings->_AdProvider = Ad_Provider::CAS;
    settings->MissCount = 5;
    LogCapture log;
    // Just short of the 3 s; the 0.2 s below lead to 3.1 s. The failed fetch is logged by then but
    // does not shorten the wait.
    Play(2.9f);
    EXPECT_FALSE(manager->ManagerReady);
    EXPECT_EQ(settings->MissCount, 1);  // replaced on the first frame
    EXPECT_TRUE(log.Contains("Error fetching data: "));
    EXPECT_FALSE(log.Contains("Data from Dropbox"));
    Play(0.2f);
    EXPECT_TRUE(manager->ManagerReady);
    Play(0.6f);
    EXPECT_TRUE(cas->CasInitialized);
}

TEST_F(StartUp, TheFallbackCountsGameTime) {
    LoadAdObject();
    Time::SetTimeScale(0.f);
    // Five real seconds at scale 0 count for nothing, so the full three seconds are still to come
    // afterwards.
    Play(5.f);
    EXPECT_FALSE(manager->ManagerReady);
    Time::SetTimeScale(1.f);
    Play(3.1f);
    EXPECT_TRUE(manager->ManagerReady);
}

TEST_F(StartUp, RegionFlagForcesCasAfterEverySettingsReady) {
    StartHost();
    Reply("settings.json", R"({"AdProvider":"admob","AdPercentage":"","MissCount":1})");
    LoadAdObject();
    region->isRussia = true;
    // Far below 3 s, so readiness here comes from the file and not from the fallback.
    Play(0.5f);
    ASSERT_TRUE(manager->ManagerReady);
    EXPECT_EQ(settings->_AdProvider, Ad_Provider::CAS);
    settings->_AdProvider = Ad_Provider::AdMob;
    // The provider was put back to AdMob by hand; a second call has to force CAS again, not just
    // the first.
    manager->SettingsReady();
    EXPECT_EQ(settings->_AdProvider, Ad_Provider::CAS);
    Play(0.6f);
    EXPECT_TRUE(cas->CasInitialized);
}

TEST_F(StartUp, DisableAllAdsAtTheFirstSettingsStartsNothingForTheRun) {
    LoadAdObject();
    settings->_AdProvider = Ad_Provider::CAS;
    settings->DisableAllAds = true;
    Play(3.1f);
    ASSERT_TRUE(manager->ManagerReady);
    settings->DisableAllAds = false;
    // The first call has already decided for the run. Allowing ads again and repeating the call
    // leaves the SDK object off.
    manager->SettingsReady();
    Play(2.f);
    EXPECT_FALSE(sdk->gameObject().activeSelf());
    EXPECT_FALSE(cas->CasInitialized);
}

TEST_F(StartUp, ProviderNamedByLaterSettingsIsNotStarted) {
    StartHost();
    LoadAdObject();
    settings->_AdProvider = Ad_Provider::AdMob;
    Play(3.1f);  // no settings file yet: 404, fallback starts AdMob (which shows nothing)
    ASSERT_TRUE(manager->ManagerReady);
    // The file appears only after the fallback has started AdMob, and the fetch routine is then
    // run by hand. The settings take over CAS, but its SDK stays off.
    Reply("settings.json", kCasSettings);
    ImportSettings* import = root->GetComponent<ImportSettings>();
    import->StartRoutine(import->GetDataFromDropbox());
    Play(1.f);
    EXPECT_EQ(settings->_AdProvider, Ad_Provider::CAS);
    EXPECT_FALSE(cas->CasInitialized);
    EXPECT_FALSE(sdk->gameObject().activeSelf());
}

TEST_F(StartUp, BothProvidersStartTheSecondNetworkFirst) {
    LoadAdObject();
    settings->_AdProvider = Ad_Provider::Admob_CAS;
    admob->loadDelay = 1.f;
    cas->loadDelay = 1.f;
    Play(3.1f);
    ASSERT_TRUE(manager->ManagerReady);
    Play(0.9f);
    EXPECT_FALSE(sdk->gameObject().activeSelf());
    // Brings the time to 4.2 s, about 1.2 s after the fallback. If CAS first had to sit out
    // AdMob's delay of 1 s, its object would come on only near 5 s.
    Play(0.2f);
    EXPECT_TRUE(sdk->gameObject().activeSelf());
}

TEST_F(StartUp, MediationReadyLoadsEveryKindButAppOpenWhenItIsOff) {
    LoadAdObject();
    settings->_AdProvider = Ad_Provider::CAS;
    settings->DisableAppOpen = true;
    Play(3.1f);
    // Stops as soon as CAS is ready, while the loads are still under way; later they would report
    // loaded instead of loading.
    ASSERT_TRUE(PlayUntil([&] { return cas->CasInitialized; }));
    EXPECT_TRUE(manager->CASInitialized);
    EXPECT_TRUE(sdk->interstitial().isLoading());
    EXPECT_TRUE(sdk->banner().isLoading());
    EXPECT_TRUE(sdk->nativeBanner().isLoading());
    EXPECT_TRUE(sdk->rewarded().isLoading());
    EXPECT_FALSE(sdk->appOpen().isLoading());
    EXPECT_FALSE(sdk->appOpen().isLoaded());
}

TEST_F(StartUp, ASecondAdObjectRemovesItselfAndTheFirstSurvivesSceneLoads) {
    StartHost();
    Reply("settings.json", kCasSettings);
    LoadAdObject();
    // Kept for the comparisons after the second load.
    Ad_Manager* first = manager;
    Play(1.f);
    ASSERT_EQ(Ad_Manager::instance.get(), first);
    LogCapture log;
    LoadAdObject();  // a scene that carries the ad object again
    EXPECT_TRUE(log.Contains("an ad manager is already running"));
    // Longer than the 3 s fallback, so a second object that stayed alive would have had time to
    // fetch or start something.
    Play(4.f);
    EXPECT_EQ(Ad_Manager::instance.get(), first);
    EXPECT_EQ(host->Count("settings"), 1);  // no second fetch
    int managers = 0;
    for (GameObject* o : {SceneManager::FindObject("AdObject")})
        if (o && o->GetComponent<Ad_Manager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(AdMediationSystem::Get().Managers().size(), 1u);
}

}  // namespace
