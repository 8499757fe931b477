/*
 * Forwards static calls to the engine's ad system, so callers need no system or manager at hand.
 * The overlay and banner queries use FindSystem and answer with nothing when no system exists. The
 * foreground notice and the settings calls use Get, which creates it on first use.
 */
#include "engine/services/ads/AdMediation.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/AdMediationManager.h"
#include "engine/services/ads/AdMediationSystem.h"

namespace engine {

Signal<>& AdMediation::AppForeground() {
    static Signal<> foreground;
    return foreground;
}

void AdMediation::NotifyForeground() {
    AdMediationSystem::Get().NoticeForeground();
}

FullscreenAdState AdMediation::CurrentFullscreenAd() {
    AdMediationSystem* system = Engine::Get().FindSystem<AdMediationSystem>();
    if (!system) return {};
    return system->screen().State(AdTick::Now(), system->network().settings());
}

bool AdMediation::CloseFullscreenAd() {
    AdMediationSystem* system = Engine::Get().FindSystem<AdMediationSystem>();
    if (!system) return false;
    return system->screen().Close(AdTick::Now(), system->network().settings());
}

std::vector<BannerState> AdMediation::VisibleBanners() {
    std::vector<BannerState> out;
    AdMediationSystem* system = Engine::Get().FindSystem<AdMediationSystem>();
    if (!system) return out;
    // A manager becomes tracked through Initialize, and without that its banners cannot load, so
    // an untracked one has no strip to list.
    for (AdMediationManager* manager : system->Managers())
        for (AdBanner* banner : {&manager->banner(), &manager->nativeBanner()})
            if (banner->state().visible) out.push_back(banner->state());
    return out;
}

const AdNetworkSettings& AdMediation::NetworkSettings() {
    return AdMediationSystem::Get().network().settings();
}

void AdMediation::SetNetworkSettings(const AdNetworkSettings& settings) {
    AdMediationSystem::Get().network().SetSettings(settings);
}

}  // namespace engine
