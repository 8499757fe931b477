/*
 * Counts down in Update and hands each expiry to Ad_Manager, whose own rules decide whether an ad
 * is really shown.
 */
#include "game/ads/AdTimer.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_Manager.h"
#include "game/level/GameManager.h"

using namespace engine;

void AdTimer::Reflect(TypeBuilder<AdTimer>& t) {
    t.Field("TimerMax", &AdTimer::TimerMax);
    t.Field("currentTime", &AdTimer::currentTime);
}
REGISTER_TYPE(AdTimer)

void AdTimer::Start() {
    currentTime = TimerMax;
}

void AdTimer::Update() {
    if (GameManager::instance->isPaused) return;
    currentTime -= Time::deltaTime();
    if (currentTime > 0.f) return;
    if (Ad_Manager::instance.alive()) Ad_Manager::instance->ShowInterstitial();
    // Restarts in full whether or not an ad was shown, and drops the overshoot: at -0.02 with a
    // TimerMax of 60 it goes back to 60.
    currentTime = TimerMax;
}
