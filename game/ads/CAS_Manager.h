// The adapter of the ad-mediation service: starts its SDK after loadDelay, passes each
// load, show and hide to the SDK's ad objects once the SDK is initialised, and forwards
// the SDK's initialised, app-open loaded and closed, and reward events to the ad manager.
// The SDK's ad objects belong to its manager object, casAdObject.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/services/ads/AdMediationManager.h"

class CAS_Manager : public engine::Component {
public:
    static inline engine::Ref<CAS_Manager> instance;

    float loadDelay = 0.f;
    bool CasInitialized = false;
    engine::Ref<engine::AdMediationManager> casAdObject;

    static void Reflect(engine::TypeBuilder<CAS_Manager>& t);

    void Awake() override;
    void OnDestroy() override;

    // Started on this component by the ad manager.
    engine::Routine Init();
    void InitCAS();

    void LoadAppOpen();
    void ShowAppOpen();
    void LoadInterstital();
    void ShowInterstital();
    void LoadRewarded();
    void ShowRewarded();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void LoadNativeBanner();
    void ShowNativeBanner();
    void HideNativeBanner();

    void OnInitialized();
    void AppOpenClosed();
    // Bound in the scene to the rewarded object's reward event.
    void OnRewardGiven();

private:
    void AppOpenLoaded();
    void RemoveListeners();

    engine::Signal<>::Id initializedHandler_ = 0;
    engine::Signal<>::Id closedHandler_ = 0;
    engine::Signal<>::Id loadedHandler_ = 0;
};
