// The ad stand-in's calls that belong to no single manager: the app-foreground event, the
// full-screen overlay and banner strips for the renderer, and the simulated network's
// settings.
#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

class AdMediation {
public:
    // Raised at the start of the frame after the app came back to the foreground. It
    // outlives Engine::Reset, so handlers are removed by their owners.
    static Signal<>& AppForeground();
    // For the runner: the window regained focus or the app returned to the foreground.
    static void NotifyForeground();

    // The overlay to draw over everything; kind None when no full-screen ad runs.
    static FullscreenAdState CurrentFullscreenAd();
    // The overlay's close control: false, and nothing happens, when no ad shows or it cannot
    // be closed yet. The ad's closed event follows in the next frame.
    static bool CloseFullscreenAd();
    // The banner strips on screen now.
    static std::vector<BannerState> VisibleBanners();

    static const AdNetworkSettings& NetworkSettings();
    // Replaces the settings read from the file (clamped); the fills start again from the
    // seed.
    static void SetNetworkSettings(const AdNetworkSettings& settings);
};

}  // namespace engine
