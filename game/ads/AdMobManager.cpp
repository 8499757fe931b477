/*
 * Registers the component as the shared instance, copies the identifiers from Ad_ID and offers a
 * start-up routine that only waits. Ad_Manager reaches it through instance.
 */
#include "game/ads/AdMobManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_ID.h"

using namespace engine;

void AdMobManager::Reflect(TypeBuilder<AdMobManager>& t) {
    t.Field("CanShowAds", &AdMobManager::CanShowAds);
    t.Field("loadDelay", &AdMobManager::loadDelay);
    t.Field("ShowDebug", &AdMobManager::ShowDebug);
    t.Field("bannerLoaded", &AdMobManager::bannerLoaded);
    t.Field("NativeBannerLoaded", &AdMobManager::NativeBannerLoaded);
    t.Method("InitAdmob", &AdMobManager::InitAdmob);
    t.Method("LoadAds", &AdMobManager::LoadAds);
    t.Method("ClearMemory", &AdMobManager::ClearMemory);
    t.Method("AdmobLog", &AdMobManager::AdmobLog);
}
REGISTER_TYPE(AdMobManager)

void AdMobManager::Awake() {
    // The first live component keeps the place; a later one still sets its own identifiers but is
    // not reached through instance.
    if (!instance.alive()) instance = this;
    SetIDs();
}

// These are copies, so a change to Ad_ID after Awake does not reach this component.
void AdMobManager::SetIDs() {
    appId = Ad_ID::appId;
    bannerId = Ad_ID::bannerId;
    interId = Ad_ID::interId;
    rewardedId = Ad_ID::rewardedId;
    nativeId = Ad_ID::nativeId;
    appOpenId = Ad_ID::appOpenId;
}

void AdMobManager::InitAdmob() {
    StartRoutine(InitAdMob());
}

Routine AdMobManager::InitAdMob() {
    co_await Wait(loadDelay);
}

// Silent unless ShowDebug is set.
void AdMobManager::AdmobLog(std::string str) {
    if (ShowDebug) Log::Info(str);
}
