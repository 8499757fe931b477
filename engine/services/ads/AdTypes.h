// Plain data of the ad stand-in: the kinds of ad, where banners sit, and what the renderer
// draws for the full-screen ad and the banner strips.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class AdKind { None, Banner, NativeBanner, AppOpen, Interstitial, Rewarded };

// "banner", "native banner", "app-open ad"... for log lines.
std::string_view AdKindName(AdKind kind);

// Stored as 0 and 1 in scene files.
enum class BannerPosition { Top = 0, Bottom = 1 };

// The full-screen "advertisement" overlay: kind None when no ad covers the screen.
struct FullscreenAdState {
    AdKind kind = AdKind::None;
    float secondsLeft = 0.f;  // of the countdown, real seconds
    bool closable = false;    // the close control is shown
};

// One banner strip as the renderer draws it.
struct BannerState {
    AdKind kind = AdKind::Banner;  // Banner or NativeBanner
    bool visible = false;
    BannerPosition position = BannerPosition::Bottom;
};

// The moment a stand-in step runs: the ad clock (unscaled seconds, so ads run on while the
// game is paused) and the frame number. Events are raised only in a later frame than the
// request that caused them.
struct AdTick {
    double now = 0.0;
    uint64_t frame = 0;

    static AdTick Now();
    // Seconds from `start` to this tick, with a hair of slack so that rounding in the summed
    // frame times does not put off a wait that is due.
    double SecondsSince(const AdTick& start) const { return now - start.now + 1e-9; }
};

}  // namespace engine
