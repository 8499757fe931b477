/*
 * Puts a loaded ad on the shared ad screen and, once it has closed, tells the subclass before any
 * automatic reload.
 */
#include "engine/services/ads/FullscreenAdUnit.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/ads/AdMediationManager.h"
#include "engine/services/ads/AdMediationSystem.h"

namespace engine {

void FullscreenAdUnit::Finish(bool watchedToEnd, const AdNetwork& network) {
    OnFinished(watchedToEnd);
    if (reloadsItself() && network.settings().autoReload) Load();
}

void FullscreenAdUnit::PresentOnScreen() {
    std::string name(AdKindName(kind()));
    if (!isLoaded()) {
        Log::Info("Ads: no " + name + " shown, none is loaded");
        return;
    }
    AdScreen& screen = AdMediationSystem::Get().screen();
    if (screen.busy()) {
        Log::Info("Ads: no " + name + " shown, another ad is on screen");
        return;
    }
    // Reached only after both checks, so a call refused because the screen is busy does not use up
    // the ad.
    UseUp();
    screen.Begin(*this, owner().handle(), AdTick::Now());
}

}  // namespace engine
