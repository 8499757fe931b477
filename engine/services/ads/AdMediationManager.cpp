/*
 * Runs the manager's start-up and steps its ad objects. Initialize notes the time and has the ad
 * system track the manager; the system's Tick calls then complete the start-up and pass each tick
 * on to the units.
 */
#include "engine/services/ads/AdMediationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/ads/AdMediationSystem.h"

namespace engine {

void AdMediationManager::Reflect(TypeBuilder<AdMediationManager>& t) {
    t.Field("banner", &AdMediationManager::banner_);
    t.Field("nativeBanner", &AdMediationManager::nativeBanner_);
    t.Field("rewarded", &AdMediationManager::rewarded_);
    t.Method("Initialize", &AdMediationManager::Initialize);
}

REGISTER_TYPE(AdMediationManager)

void AdMediationManager::Initialize() {
    if (!isActiveAndEnabled()) {
        Log::Error("Ads: the ad network was not initialised, " + DebugName() + " is inactive");
        return;
    }
    if (initializing_ || initialized_) return;
    initializing_ = true;
    initRequested_ = AdTick::Now();
    AdMediationSystem::Get().Track(*this);
}

void AdMediationManager::Tick(const AdTick& tick, AdNetwork& network) {
    // With initLatency 0.5, a request at 10.0 s completes in the first frame at or after 10.5 s;
    // with 0 it still waits for a later frame. While the object is inactive the request stays
    // pending.
    if (initializing_ && tick.frame > initRequested_.frame && isActiveAndEnabled() &&
        tick.SecondsSince(initRequested_) >= network.settings().initLatency) {
        // Both flags change before the event, so a handler can already call Load.
        initializing_ = false;
        initialized_ = true;
        Log::Info("Ads: the ad network is initialised");
        Engine::Guard(this, "initialised event", [this] { onInitialized.Raise(); });
    }
    AdUnit* units[] = {&banner_, &nativeBanner_, &appOpen_, &interstitial_, &rewarded_};
    for (AdUnit* unit : units) unit->Tick(tick, network);
}

}  // namespace engine
