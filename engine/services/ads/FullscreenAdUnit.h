// An ad object that covers the whole screen while it runs (app-open, interstitial,
// rewarded). Presenting puts the loaded ad on the ad screen; the screen finishes it in a
// later frame, when its countdown is over, the viewer leaves or the close control is used.
#pragma once

#include "engine/services/ads/AdUnit.h"

namespace engine {

class FullscreenAdUnit : public AdUnit {
public:
    using AdUnit::AdUnit;

    // Called by the ad screen once the ad has left it.
    void Finish(bool watchedToEnd, const AdNetwork& network);

protected:
    // Shows the loaded ad; nothing (logged) when none is loaded or another ad is on screen.
    void PresentOnScreen();
    // Raised from Finish: the ad has closed, after being watched to the end or not.
    virtual void OnFinished(bool watchedToEnd) = 0;
    // Interstitial and rewarded ads load again after closing when the network says so.
    virtual bool reloadsItself() const { return false; }
};

}  // namespace engine
