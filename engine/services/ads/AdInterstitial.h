// The interstitial ad object: load and present. Presenting does not ask first whether an
// ad is loaded; with none, nothing is shown.
#pragma once

#include "engine/services/ads/FullscreenAdUnit.h"

namespace engine {

class AdInterstitial : public FullscreenAdUnit {
public:
    explicit AdInterstitial(AdMediationManager* owner)
        : FullscreenAdUnit(owner, AdKind::Interstitial) {}

    void Present() { PresentOnScreen(); }

protected:
    void OnFinished(bool) override {}
    bool reloadsItself() const override { return true; }
};

}  // namespace engine
