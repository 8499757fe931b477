/*
 * Drives the mediation SDK through casAdObject. Init waits, activates and initialises the SDK
 * object, then subscribes three handlers. Until the initialised event has set CasInitialized, the
 * load, show and hide calls do nothing; afterwards they pass straight through. Events travel the
 * other way, to Ad_Manager::instance. The three handler ids are shared state that lets
 * RemoveListeners undo the subscriptions.
 */
#include "game/ads/CAS_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_Manager.h"

using namespace engine;

void CAS_Manager::Reflect(TypeBuilder<CAS_Manager>& t) {
    t.Field("loadDelay", &CAS_Manager::loadDelay);
    t.Field("CasInitialized", &CAS_Manager::CasInitialized);
    t.Field("casAdObject", &CAS_Manager::casAdObject);
    t.Method("InitCAS", &CAS_Manager::InitCAS);
    t.Method("OnInitialized", &CAS_Manager::OnInitialized);
    t.Method("AppOpenClosed", &CAS_Manager::AppOpenClosed);
    t.Method("OnRewardGiven", &CAS_Manager::OnRewardGiven);
}
REGISTER_TYPE(CAS_Manager)

void CAS_Manager::Awake() {
    // The first living instance keeps the slot; a later duplicate does not take it over, while a
    // dead reference is replaced.
    if (!instance.alive()) instance = this;
}

void CAS_Manager::OnDestroy() {
    RemoveListeners();
}

void CAS_Manager::RemoveListeners() {
    if (AdMediationManager* sdk = casAdObject.get()) {
        sdk->onInitialized.Remove(initializedHandler_);
        sdk->appOpen().onClosed.Remove(closedHandler_);
        sdk->appOpen().onLoaded.Remove(loadedHandler_);
    }
    // The ids are cleared even when the SDK object is already gone, so no stale id is left for a
    // later Remove.
    initializedHandler_ = closedHandler_ = loadedHandler_ = 0;
}

Routine CAS_Manager::Init() {
    co_await Wait(loadDelay);
    casAdObject->gameObject().SetActive(true);
    casAdObject->Initialize();
    // The SDK raises its events in a later frame, so listening after the request misses
    // nothing. Each handler goes through a handle, as the SDK may outlive this adapter.
    Ref<CAS_Manager> self(this);
    auto forward = [self](void (CAS_Manager::*handler)()) {
        return [self, handler] {
            if (CAS_Manager* cas = self.get()) (cas->*handler)();
        };
    };
    // InitCAS can start this routine again, and dropping the earlier handlers first keeps one
    // event from being handled twice.
    RemoveListeners();
    initializedHandler_ = casAdObject->onInitialized.Add(forward(&CAS_Manager::OnInitialized));
    closedHandler_ = casAdObject->appOpen().onClosed.Add(forward(&CAS_Manager::AppOpenClosed));
    loadedHandler_ = casAdObject->appOpen().onLoaded.Add(forward(&CAS_Manager::AppOpenLoaded));
}

void CAS_Manager::InitCAS() {
    StartRoutine(Init());
}

// A request made before initialisation is dropped, not queued, so the caller has to ask again
// afterwards. The same holds for the calls below.
void CAS_Manager::LoadAppOpen() {
    if (CasInitialized) casAdObject->appOpen().Load();
}
void CAS_Manager::ShowAppOpen() {
    if (CasInitialized) casAdObject->appOpen().Show();
}
void CAS_Manager::LoadInterstital() {
    if (CasInitialized) casAdObject->interstitial().Load();
}
void CAS_Manager::ShowInterstital() {
    if (CasInitialized) casAdObject->interstitial().Present();
}
void CAS_Manager::LoadRewarded() {
    if (CasInitialized) casAdObject->rewarded().Load();
}
void CAS_Manager::ShowRewarded() {
    if (CasInitialized) casAdObject->rewarded().Present();
}
void CAS_Manager::LoadBanner() {
    if (CasInitialized) casAdObject->banner().Load();
}
void CAS_Manager::ShowBanner() {
    if (CasInitialized) casAdObject->banner().Show();
}
void CAS_Manager::HideBanner() {
    if (CasInitialized) casAdObject->banner().Hide();
}
void CAS_Manager::LoadNativeBanner() {
    if (CasInitialized) casAdObject->nativeBanner().Load();
}
void CAS_Manager::ShowNativeBanner() {
    if (CasInitialized) casAdObject->nativeBanner().Show();
}
void CAS_Manager::HideNativeBanner() {
    if (CasInitialized) casAdObject->nativeBanner().Hide();
}

void CAS_Manager::OnInitialized() {
    // Set before the ad manager is called, because any load it requests through this adapter would
    // otherwise be dropped by the CasInitialized checks.
    CasInitialized = true;
    Ad_Manager::instance->InitCASAds();
}

// Reacts to one load only: it unsubscribes itself, so the reload requested by AppOpenClosed does
// not show an ad by itself. StartAppOpen also blocks a second automatic show if Init subscribes
// again.
void CAS_Manager::AppOpenLoaded() {
    if (AdMediationManager* sdk = casAdObject.get()) sdk->appOpen().onLoaded.Remove(loadedHandler_);
    loadedHandler_ = 0;
    if (Ad_Manager::instance->StartAppOpen) return;
    Ad_Manager::instance->StartAppOpen = true;
    Ad_Manager::instance->ShowAppOpen();
}

void CAS_Manager::AppOpenClosed() {
    if (!CasInitialized) return;
    // The next ad is requested before the ad manager hears that this one has closed.
    LoadAppOpen();
    Ad_Manager::instance->AppOpenClosed();
}

void CAS_Manager::OnRewardGiven() {
    if (CasInitialized) Ad_Manager::instance->GiveReward();
}
