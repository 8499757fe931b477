// The ad facade the rest of the game talks to. It lives on the persistent ad object beside
// AdSettings, RegionCheck and ImportSettings, starts the ad network once (on the first
// applied remote settings or after 3 s of game time, whichever comes first), decides for
// each request whether an ad is asked for and from which adapter, and pays rewarded ads
// through onRewardedComplete.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Signal.h"
#include "engine/reflect/TypeFwd.h"

class AdSettings;
class RegionCheck;
class AdMobManager;
class CAS_Manager;

class Ad_Manager : public engine::Component {
public:
    static inline engine::Ref<Ad_Manager> instance;

    engine::Ref<AdSettings> _AdSettings;
    engine::Ref<RegionCheck> _RegionCheck;
    engine::Ref<AdMobManager> admobManager;
    engine::Ref<CAS_Manager> casManager;
    bool AdMobInitialized = false;
    bool CASInitialized = false;
    bool canShowAppOpen = true;
    // Requesters clear it, add their handler and ask for a rewarded ad; it is raised once
    // per reward and then emptied.
    engine::SceneEvent onRewardedComplete;
    bool toggleAd = false;
    bool ManagerReady = false;
    bool StartAppOpen = false;
    engine::Ref<engine::GameObject> AdCanvas;
    engine::Ref<engine::GameObject> AdLoadingPanel;
    engine::Ref<engine::GameObject> AdFailedToLoad;
    bool GiveRewardOnFailed = false;

    static constexpr const char* kMissPreference = "AdsMiss";
    static constexpr float kStartFallback = 3.f;
    static constexpr float kAppOpenReset = 2.f;
    static constexpr float kRewardedWait = 5.f;

    static void Reflect(engine::TypeBuilder<Ad_Manager>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Start-up.
    void SettingsReady();
    void InitCASAds();
    void InitAdmobAds();

    // Show rules.
    void ShowBanner();
    void HideBanner();
    void ShowNativeAd();
    void HideNativeAd();
    void OnAppStateForeGround();
    void ShowAppOpen();
    void AppOpenClosed();
    void ShowInterstitial();
    void ShowRewardedAd();
    void GiveReward();
    void CloseFailedPanel();

private:
    // Sends a request to the adapter the provider names; with both networks, to the second
    // network when `adMobReady`, else to the mediation service.
    void Route(bool adMobReady, const std::function<void(AdMobManager&)>& adMob,
               const std::function<void(CAS_Manager&)>& cas);
    engine::Routine StartUp();
    void InitAdProviders();
    void ResetAppOpen();
    engine::Routine AppOpenResetTimer();
    engine::Routine WaitForAd();
    void DisableCanvas();

    engine::Signal<>::Id foregroundHandler_ = 0;
    engine::RoutineHandle resetTimer_;
    std::vector<engine::RoutineHandle> adWaits_;
};
