/*
 * Carries a load from request to outcome: Load records the moment, and a later Tick draws the fill
 * once the latency has passed.
 */
#include "engine/services/ads/AdUnit.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/ads/AdMediationManager.h"
#include "engine/services/ads/AdNetwork.h"

namespace engine {

void AdUnit::Load() {
    if (!owner_->isInitialized()) {
        Log::Info("Ads: " + std::string(AdKindName(kind_)) +
                  " load ignored, the ad network is not initialised");
        return;
    }
    if (loading_ || ready_) return;
    loading_ = true;
    requested_ = AdTick::Now();
}

void AdUnit::Tick(const AdTick& tick, AdNetwork& network) {
    if (!loading_ || tick.frame <= requested_.frame) return;
    if (tick.SecondsSince(requested_) < network.settings().loadLatency) return;
    loading_ = false;
    // Drawn when the load ends, so the seeded sequence follows the order in which loads finish.
    // Without a fill the unit is idle again and takes a new Load.
    if (!network.DrawFill()) {
        Log::Info("Ads: no fill for the " + std::string(AdKindName(kind_)));
        return;
    }
    // Set before OnLoaded, so its handlers already see the ad as loaded.
    ready_ = true;
    OnLoaded();
}

}  // namespace engine
