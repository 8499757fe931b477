/*
 * Exposes the settings to scene files and, at Start, takes the miss limit from Ad_ID.
 */
#include "game/ads/AdSettings.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_ID.h"

void AdSettings::Reflect(engine::TypeBuilder<AdSettings>& t) {
    t.Field("_AdProvider", &AdSettings::_AdProvider);
    t.Field("_AdPercentage", &AdSettings::_AdPercentage);
    t.Field("DisableAllAds", &AdSettings::DisableAllAds);
    t.Field("DisableAppOpen", &AdSettings::DisableAppOpen);
    t.Field("MissCount", &AdSettings::MissCount);
}
REGISTER_TYPE(AdSettings)

void AdSettings::Start() {
    // Overrides the scene's number: a scene value of 5 becomes 1 while Ad_ID holds its default.
    MissCount = Ad_ID::MissCount;
}
