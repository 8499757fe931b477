/*
 * Passes each enabling on to the ad manager, or does nothing when no manager is alive.
 */
#include "game/ads/ShowInterstitial.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_Manager.h"

REGISTER_TYPE(ShowInterstitial)

void ShowInterstitial::OnEnable() {
    if (Ad_Manager::instance.alive()) Ad_Manager::instance->ShowInterstitial();
}
