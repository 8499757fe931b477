// What the ad stand-in puts on the screen: banner strips and the full-screen ad with its
// countdown and close button, drawn over the UI through the renderer's screen hooks. A tap
// while a full-screen ad shows goes to the ad; coming back to the foreground is told to the
// mediation. The hooks are installed when this module is loaded.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelRect.h"

namespace engine {

class OverlayPainter;

struct AdOverlayLayout {
    PixelRect screen;
    PixelRect title;      // "Advertisement"
    PixelRect countdown;  // seconds left
    PixelRect close;      // the close button
    float textSize = 0.f;
};

AdOverlayLayout LayoutAdOverlay(int width, int height);

// The visible banners, then the full-screen ad if one shows.
void DrawAds(OverlayPainter& painter, int width, int height);

// A pointer going down at `p` (top-left pixels) while a full-screen ad shows: a tap on the
// shown close button closes it. True when an ad covers the screen, so the tap goes no
// further.
bool AdOverlayTakesPointer(const Vec2& p, int width, int height);

}  // namespace engine
