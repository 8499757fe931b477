/*
 * Exposes the banner's position to reflection and shows a banner only when an ad is ready.
 */
#include "engine/services/ads/AdBanner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AdBanner::Reflect(TypeBuilder<AdBanner>& t) {
    t.Field("position", &AdBanner::position_);
}

REGISTER_TYPE(AdBanner)

void AdBanner::Show() {
    if (!isLoaded()) {
        Log::Info("Ads: no " + std::string(AdKindName(kind())) + " shown, none is loaded");
        return;
    }
    // UseUp is not called, so the ad stays ready through Hide and a later Show.
    visible_ = true;
}

}  // namespace engine
