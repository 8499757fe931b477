// The rewarded ad object: load and present, the reward event (designer-bound, so a scene
// can route it to a game method) when the ad was watched to the end, then onClosed. An ad
// closed early raises onClosed only.
#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/core/Signal.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/services/ads/FullscreenAdUnit.h"

namespace engine {

class AdRewarded : public FullscreenAdUnit {
public:
    explicit AdRewarded(AdMediationManager* owner) : FullscreenAdUnit(owner, AdKind::Rewarded) {}
    static void Reflect(TypeBuilder<AdRewarded>& t);

    void Present() { PresentOnScreen(); }

    SceneEvent onReward;
    Signal<> onClosed;

protected:
    void OnFinished(bool watchedToEnd) override;
    bool reloadsItself() const override { return true; }
};

}  // namespace engine
