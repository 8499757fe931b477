/*
 * Drives the ad simulation from BeginFrame: a pending foreground event first, then the managers,
 * then the screen. One AdTick serves the whole step, so all of them agree on time and frame.
 * Managers are kept as handles and looked up again on each use, so a destroyed one is skipped
 * instead of being reached through a stale pointer.
 */
#include "engine/services/ads/AdMediationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdMediationManager.h"

namespace engine {

AdMediationSystem::AdMediationSystem()
    : network_(AdNetworkSettings::LoadFile(AdNetworkSettings::DefaultFile())) {}

AdMediationSystem& AdMediationSystem::Get() {
    return Engine::Get().GetSystem<AdMediationSystem>();
}

void AdMediationSystem::BeginFrame() {
    AdTick tick = AdTick::Now();
    if (foregroundPending_ && tick.frame > foregroundFrame_) {
        // Cleared before raising, so a notice given by a handler stays pending for a later frame.
        foregroundPending_ = false;
        Engine::Guard(nullptr, "app-foreground event",
                      [] { AdMediation::AppForeground().Raise(); });
    }
    std::erase_if(managers_, [](ObjectHandle h) { return !Object::Lookup(h); });
    // A handler may destroy a manager further down the list; its memory lasts the frame.
    for (AdMediationManager* manager : Managers())
        if (manager->alive()) manager->Tick(tick, network_);
    screen_.Tick(tick, network_);
}

void AdMediationSystem::Track(AdMediationManager& manager) {
    if (std::find(managers_.begin(), managers_.end(), manager.handle()) == managers_.end())
        managers_.push_back(manager.handle());
}

std::vector<AdMediationManager*> AdMediationSystem::Managers() const {
    std::vector<AdMediationManager*> out;
    for (ObjectHandle h : managers_)
        if (auto* manager = dynamic_cast<AdMediationManager*>(Object::Lookup(h)))
            out.push_back(manager);
    return out;
}

void AdMediationSystem::NoticeForeground() {
    foregroundPending_ = true;
    // A repeated notice overwrites the frame: after notices in frames 6 and 7 the event needs a
    // tick of frame 8 or later.
    foregroundFrame_ = Time::frameCount();
}

}  // namespace engine
