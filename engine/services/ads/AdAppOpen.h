// The app-open ad object: load, show, and its loaded and closed events. It never shows
// itself; the game decides when an app-open ad is offered.
#pragma once

#include "engine/core/Signal.h"
#include "engine/services/ads/FullscreenAdUnit.h"

namespace engine {

class AdAppOpen : public FullscreenAdUnit {
public:
    explicit AdAppOpen(AdMediationManager* owner) : FullscreenAdUnit(owner, AdKind::AppOpen) {}

    // Covers the screen with the loaded ad; onClosed follows when it is dismissed.
    void Show() { PresentOnScreen(); }

    Signal<> onLoaded;
    Signal<> onClosed;

protected:
    void OnLoaded() override;
    void OnFinished(bool watchedToEnd) override;
};

}  // namespace engine
