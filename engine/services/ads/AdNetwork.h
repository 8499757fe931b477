// The simulated ad network: its settings and the seeded draws that decide each fill.
#pragma once

#include <random>

#include "engine/services/ads/AdNetworkSettings.h"

namespace engine {

class AdNetwork {
public:
    explicit AdNetwork(const AdNetworkSettings& settings = {});

    const AdNetworkSettings& settings() const { return settings_; }
    // Replaces the settings (clamped) and starts the draws again from their seed.
    void SetSettings(const AdNetworkSettings& settings);

    // One load's outcome: true (an ad was found) with the fill rate's chance.
    bool DrawFill();

private:
    AdNetworkSettings settings_;
    std::mt19937 random_;
};

}  // namespace engine
