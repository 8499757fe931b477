/*
 * Swaps the two banners through the ad manager, hiding one before showing the other in both
 * directions. With no living manager, neither direction does anything.
 */
#include "game/ads/showNativeBanner.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_Manager.h"

REGISTER_TYPE(showNativeBanner)

void showNativeBanner::OnEnable() {
    if (!Ad_Manager::instance.alive()) return;
    Ad_Manager::instance->HideBanner();
    Ad_Manager::instance->ShowNativeAd();
}

void showNativeBanner::OnDisable() {
    if (!Ad_Manager::instance.alive()) return;
    Ad_Manager::instance->HideNativeAd();
    Ad_Manager::instance->ShowBanner();
}
