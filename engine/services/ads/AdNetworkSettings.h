// How the simulated ad network behaves. Read from assets/settings/ads_network.json when the
// file exists (keys are the field names; missing keys keep the defaults) and replaceable in
// code through AdMediation::SetNetworkSettings. Times are unscaled seconds, so ads run on
// while the game is paused.
#pragma once

#include <filesystem>

#include "engine/reflect/TypeFwd.h"

namespace engine {

struct AdNetworkSettings {
    int seed = 1;                    // the same seed gives the same fills
    float fillRate = 1.f;            // chance, 0..1, that a load finds an ad
    float initLatency = 0.5f;        // seconds from initialise to the initialised event
    float loadLatency = 1.f;         // seconds from a load to its outcome
    float adLength = 5.f;            // seconds a full-screen ad runs
    float closeDelay = 1.f;          // seconds before a full-screen ad can be closed
    bool watchRewardedToEnd = true;  // false: the viewer closes rewarded ads when able
    bool autoReload = true;          // interstitial and rewarded load again after closing

    static void Reflect(TypeBuilder<AdNetworkSettings>& t);

    // Rates within 0..1 and times not negative (a value that is not a number takes its
    // default).
    AdNetworkSettings Clamped() const;

    // The file's values over the defaults, clamped. An absent file gives the defaults; a
    // broken one gives the defaults and one error line naming the file.
    static AdNetworkSettings LoadFile(const std::filesystem::path& file);
    // assets/settings/ads_network.json
    static std::filesystem::path DefaultFile();
};

}  // namespace engine
