/*
 * Supplies the log names of the ad kinds and the clock reading that the ad code measures its waits
 * with.
 */
#include "engine/services/ads/AdTypes.h"

#include "engine/core/Time.h"

namespace engine {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::None:
            return "no ad";
        case AdKind::Banner:
            return "banner";
        case AdKind::NativeBanner:
            return "native banner";
        case AdKind::AppOpen:
            return "app-open ad";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded ad";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "ad";
}

AdTick AdTick::Now() {
    return AdTick{Time::unscaledTime(), Time::frameCount()};
}

}  // namespace engine
