#include "engine/services/ads/AdNetwork.h"

namespace engine {

AdNetwork::AdNetwork(const AdNetworkSettings& settings) {
    SetSettings(settings);
}

void AdNetwork::SetSettings(const AdNetworkSettings& settings) {
    settings_ = settings.Clamped();
    random_.seed(static_cast<std::mt19937::result_type>(settings_.seed));
}

bool AdNetwork::DrawFill() {
    // The raw draw, scaled by hand: the standard distributions differ between libraries,
    // and a seed must give the same fills everywhere.
    double draw = static_cast<double>(random_()) / 4294967296.0;
    return draw < settings_.fillRate;
}

}  // namespace engine
