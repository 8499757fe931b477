/*
 * Start-up runs from Awake through StartUp to SettingsReady, which starts the chosen networks
 * once; InitCASAds and InitAdmobAds then load the ads of each. Show requests check AdSettings
 * first and go through Route to an adapter. Full-screen requests also close canShowAppOpen for a
 * short time, so that an app-open ad does not follow straight on. Rewarded requests run a waiting
 * panel beside the ad, which GiveReward ends.
 */
#include "game/ads/Ad_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/ads/AdMediation.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/CAS_Manager.h"
#include "game/ads/RegionCheck.h"

using namespace engine;

void Ad_Manager::Reflect(TypeBuilder<Ad_Manager>& t) {
    t.Field("AdMobInitialized", &Ad_Manager::AdMobInitialized);
    t.Field("CASInitialized", &Ad_Manager::CASInitialized);
    t.Field("canShowAppOpen", &Ad_Manager::canShowAppOpen);
    t.Field("toggleAd", &Ad_Manager::toggleAd);
    t.Field("ManagerReady", &Ad_Manager::ManagerReady);
    t.Field("AdCanvas", &Ad_Manager::AdCanvas);
    t.Field("AdLoadingPanel", &Ad_Manager::AdLoadingPanel);
    t.Field("AdFailedToLoad", &Ad_Manager::AdFailedToLoad);
    t.Field("GiveRewardOnFailed", &Ad_Manager::GiveRewardOnFailed);
    t.Method("SettingsReady", &Ad_Manager::SettingsReady);
    t.Method("InitCASAds", &Ad_Manager::InitCASAds);
    t.Method("InitAdmobAds", &Ad_Manager::InitAdmobAds);
    t.Method("ShowBanner", &Ad_Manager::ShowBanner);
    t.Method("HideBanner", &Ad_Manager::HideBanner);
    t.Method("ShowNativeAd", &Ad_Manager::ShowNativeAd);
    t.Method("HideNativeAd", &Ad_Manager::HideNativeAd);
    t.Method("OnAppStateForeGround", &Ad_Manager::OnAppStateForeGround);
    t.Method("ShowAppOpen", &Ad_Manager::ShowAppOpen);
    t.Method("AppOpenClosed", &Ad_Manager::AppOpenClosed);
    t.Method("ShowInterstitial", &Ad_Manager::ShowInterstitial);
    t.Method("ShowRewardedAd", &Ad_Manager::ShowRewardedAd);
    t.Method("GiveReward", &Ad_Manager::GiveReward);
    t.Method("CloseFailedPanel", &Ad_Manager::CloseFailedPanel);
}
REGISTER_TYPE(Ad_Manager)

void Ad_Manager::Awake() {
    // Only the boot scene carries the ad object. A copy that meets a live one would fetch
    // the settings and start the network a second time, so it takes itself away.
    if (instance.alive() && instance.get() != this) {
        Log::Info("Ad_Manager: an ad manager is already running; " + gameObject().Path() +
                  " removes itself");
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    _AdSettings = GetComponent<AdSettings>();
    _AdSettings.SetField("_AdSettings");
    _RegionCheck = GetComponent<RegionCheck>();
    _RegionCheck.SetField("_RegionCheck");
    // The field can be set from a scene, and a stored true would keep SettingsReady from starting
    // any network.
    ManagerReady = false;
}

void Ad_Manager::Start() {
    StartRoutine(StartUp());
}

void Ad_Manager::OnDestroy() {
    // An id of 0 means nothing was subscribed, as when the object goes before StartUp has run.
    if (foregroundHandler_) AdMediation::AppForeground().Remove(foregroundHandler_);
    foregroundHandler_ = 0;
}

Routine Ad_Manager::StartUp() {
    // Looked up from Start and not from Awake, because AdMobManager fills its instance in its own
    // Awake, which may run after this one.
    admobManager = AdMobManager::instance;
    admobManager.SetField("admobManager");
    casManager = CAS_Manager::instance;
    casManager.SetField("casManager");
    // The handler holds a reference and not a bare pointer, so an event that arrives after this
    // object is gone finds nothing and does nothing.
    Ref<Ad_Manager> self(this);
    foregroundHandler_ = AdMediation::AppForeground().Add([self] {
        if (Ad_Manager* m = self.get())
            Engine::Guard(m, "app-foreground event", [m] { m->OnAppStateForeGround(); });
    });
    co_await Wait(kStartFallback);
    if (!ManagerReady) SettingsReady();
}

void Ad_Manager::SettingsReady() {
    // Applied on every call, also after start-up, so newly applied settings cannot move a player
    // in this region to another provider. The networks themselves are started on the first call
    // only.
    if (_RegionCheck->isRussia) _AdSettings->_AdProvider = Ad_Provider::CAS;
    if (!ManagerReady) InitAdProviders();
    ManagerReady = true;
}

void Ad_Manager::InitAdProviders() {
    if (_AdSettings->DisableAllAds) return;
    Ad_Provider provider = _AdSettings->_AdProvider;
    // Two separate tests and not an else, since Admob_CAS has to start both networks.
    if (provider == Ad_Provider::AdMob || provider == Ad_Provider::Admob_CAS)
        admobManager->StartRoutine(admobManager->InitAdMob());
    if (provider == Ad_Provider::CAS || provider == Ad_Provider::Admob_CAS)
        casManager->StartRoutine(casManager->Init());
}

void Ad_Manager::InitCASAds() {
    // The flag is set before the check, so it reports the network as initialised even when ads are
    // disabled and nothing is loaded.
    CASInitialized = true;
    if (_AdSettings->DisableAllAds) return;
    if (!_AdSettings->DisableAppOpen) casManager->LoadAppOpen();
    casManager->LoadInterstital();
    casManager->LoadBanner();
    casManager->LoadNativeBanner();
    casManager->LoadRewarded();
}

void Ad_Manager::InitAdmobAds() {
    AdMobInitialized = true;
    if (_AdSettings->DisableAllAds) return;
    if (!_AdSettings->DisableAppOpen) admobManager->LoadAppOpenAd();
    admobManager->LoadInterstitialAd();
    admobManager->LoadBannerAd();
    admobManager->LoadNativeBanner();
    admobManager->LoadRewardedAd();
}

// adMobReady counts only for Admob_CAS. Callers that pass false therefore send mixed requests to
// the mediation service, while a plain AdMob or CAS setting ignores the value.
void Ad_Manager::Route(bool adMobReady, const std::function<void(AdMobManager&)>& adMob,
                       const std::function<void(CAS_Manager&)>& cas) {
    switch (_AdSettings->_AdProvider) {
        case Ad_Provider::AdMob:
            adMob(*admobManager);
            break;
        case Ad_Provider::CAS:
            cas(*casManager);
            break;
        case Ad_Provider::Admob_CAS:
            if (adMobReady)
                adMob(*admobManager);
            else
                cas(*casManager);
            break;
    }
}

void Ad_Manager::ShowBanner() {
    if (_AdSettings->DisableAllAds) return;
    Route(
        admobManager->CanShowBanner(), [](AdMobManager& a) { a.ShowBannerAd(); },
        [](CAS_Manager& c) { c.ShowBanner(); });
}

void Ad_Manager::HideBanner() {
    if (_AdSettings->DisableAllAds) return;
    // With both networks either one may have shown the banner, and Route would pick just one of
    // them, so both are told to hide.
    if (_AdSettings->_AdProvider == Ad_Provider::Admob_CAS) {
        admobManager->HideBannerAd();
        casManager->HideBanner();
        return;
    }
    Route(
        false, [](AdMobManager& a) { a.HideBannerAd(); }, [](CAS_Manager& c) { c.HideBanner(); });
}

void Ad_Manager::ShowNativeAd() {
    if (_AdSettings->DisableAllAds) return;
    // The native ad takes the banner's place, so the banner goes first.
    HideBanner();
    Route(
        admobManager->CanShowNativeBanner(), [](AdMobManager& a) { a.ShowNativeBanner(); },
        [](CAS_Manager& c) { c.ShowNativeBanner(); });
}

// Skips both the DisableAllAds check and Route, so a native ad can still be hidden after the
// settings were changed while it was showing.
void Ad_Manager::HideNativeAd() {
    admobManager->HideNativeBanner();
    casManager->HideNativeBanner();
}

void Ad_Manager::OnAppStateForeGround() {
    ShowAppOpen();
}

void Ad_Manager::ShowAppOpen() {
    if (_AdSettings->DisableAllAds || _AdSettings->DisableAppOpen || !canShowAppOpen) return;
    // Closed before the ad is asked for, so a foreground event raised during the call cannot ask
    // for a second one. ResetAppOpen opens it again after the delay.
    canShowAppOpen = false;
    HideBanner();
    Route(
        false, [](AdMobManager& a) { a.ShowAppOpenAd(); }, [](CAS_Manager& c) { c.ShowAppOpen(); });
    ResetAppOpen();
}

void Ad_Manager::AppOpenClosed() {
    // Brings back the banner that ShowAppOpen hid.
    if (!_AdSettings->DisableAllAds) ShowBanner();
}

void Ad_Manager::ShowInterstitial() {
    if (_AdSettings->DisableAllAds) return;
    // Flips on every request, also on one the miss rule below holds back. With Percent_50,
    // MissCount 1, no stored misses and toggleAd false, call 1 turns it true and counts a miss,
    // call 2 turns it false and asks for an ad, call 3 is skipped and call 4 asks again. With
    // Percent_100 it stays false.
    toggleAd = _AdSettings->_AdPercentage == Ad_Percentage::Percent_50 ? !toggleAd : false;
    // The count is kept in the preferences and is not lowered here, so the limit holds back the
    // first MissCount requests and not that many between two ads.
    int missed = Preferences::GetInt(kMissPreference, 0);
    if (missed < _AdSettings->MissCount) {
        Preferences::SetInt(kMissPreference, missed + 1);
        return;
    }
    if (toggleAd) return;
    canShowAppOpen = false;
    // The mediation service presents without asking first whether an ad is loaded.
    Route(
        false, [](AdMobManager& a) { a.ShowInterstitialAd(); },
        [](CAS_Manager& c) { c.ShowInterstital(); });
    ResetAppOpen();
}

void Ad_Manager::ShowRewardedAd() {
    // Started before the DisableAllAds check, so the panel appears even when no ad is asked for,
    // and the player can still reach the failed panel and CloseFailedPanel. Each request adds its
    // own wait to the list.
    adWaits_.push_back(StartRoutine(WaitForAd()));
    if (_AdSettings->DisableAllAds) return;
    canShowAppOpen = false;
    Route(
        false, [](AdMobManager& a) { a.ShowRewardedAd(); },
        [](CAS_Manager& c) { c.ShowRewarded(); });
    ResetAppOpen();
}

void Ad_Manager::ResetAppOpen() {
    canShowAppOpen = false;
    // The old timer is stopped so that the delay counts from the latest request: with requests at
    // 0 and 1.5 seconds, app-open ads return at 3.5 and not at 2.
    StopRoutine(resetTimer_);
    resetTimer_ = StartRoutine(AppOpenResetTimer());
}

Routine Ad_Manager::AppOpenResetTimer() {
    co_await Wait(kAppOpenReset);
    canShowAppOpen = true;
}

// Knows nothing of the ad itself: unless GiveReward stops it, it swaps the loading panel for the
// failed one when the wait is over.
Routine Ad_Manager::WaitForAd() {
    AdCanvas->SetActive(true);
    AdLoadingPanel->SetActive(true);
    AdFailedToLoad->SetActive(false);
    co_await Wait(kRewardedWait);
    AdLoadingPanel->SetActive(false);
    AdFailedToLoad->SetActive(true);
}

void Ad_Manager::GiveReward() {
    onRewardedComplete.Invoke();
    // The handlers are dropped after the call, or the next reward would pay this requester again.
    onRewardedComplete.RemoveAllListeners();
    // A wait left running would switch the failed panel on after the reward: paid at second 2, it
    // would still fire at second 5.
    for (RoutineHandle wait : adWaits_) StopRoutine(wait);
    adWaits_.clear();
    DisableCanvas();
}

void Ad_Manager::CloseFailedPanel() {
    if (GiveRewardOnFailed) GiveReward();
    // GiveReward has already closed the canvas; this call matters when GiveRewardOnFailed is off,
    // and repeating it changes nothing.
    DisableCanvas();
}

void Ad_Manager::DisableCanvas() {
    AdCanvas->SetActive(false);
    AdLoadingPanel->SetActive(false);
    AdFailedToLoad->SetActive(false);
}
