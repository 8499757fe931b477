// The one full-screen ad slot: which ad covers the screen, its countdown and its close
// control. An ad that leaves the screen is finished (its events raised) in the stand-in's
// step of a later frame than the call that put it there or took it off.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

class AdNetwork;
struct AdNetworkSettings;
class FullscreenAdUnit;

class AdScreen {
public:
    bool busy() const { return showing_.has_value(); }
    // Covers the screen with the ad of the manager `owner`; false when the screen is taken.
    bool Begin(FullscreenAdUnit& ad, ObjectHandle owner, const AdTick& tick);
    // Finishes the ads that left the screen in an earlier frame, then ends the running ad
    // when its countdown is over or the simulated viewer leaves it.
    void Tick(const AdTick& tick, const AdNetwork& network);
    // The close control: takes the ad off the screen now when it can be closed.
    bool Close(const AdTick& tick, const AdNetworkSettings& settings);
    FullscreenAdState State(const AdTick& tick, const AdNetworkSettings& settings) const;

private:
    struct Showing {
        FullscreenAdUnit* ad;
        ObjectHandle owner;
        AdTick started;
    };
    struct Leaving {
        FullscreenAdUnit* ad;
        ObjectHandle owner;
        bool watchedToEnd;
        uint64_t frame;
    };

    std::optional<Showing> showing_;
    std::vector<Leaving> leaving_;
};

}  // namespace engine
