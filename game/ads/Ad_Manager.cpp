/*
 * Both entry points just log an error; neither shows anything or raises onRewardedComplete.
 */
#include "game/ads/Ad_Manager.h"

#include "engine/core/Log.h"

void Ad_Manager::ShowInterstitial() {
    engine::Log::Error("Ad_Manager: ads are not in this build");
}
void Ad_Manager::ShowRewardedAd() {
    engine::Log::Error("Ad_Manager: ads are not in this build");
}
