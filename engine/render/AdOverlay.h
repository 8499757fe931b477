// The full-screen ad overlay: its layout on a screen of a given size, and what a tap on it
// does. Rects are in pixels from the top-left, as the UI draw lists use them.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PixelRect {
    Vec2 min{0.f};
    Vec2 max{0.f};
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    Vec2 centre() const { return (min + max) * 0.5f; }
};

struct AdOverlayLayout {
    PixelRect screen;
    PixelRect title;      // "Advertisement"
    PixelRect countdown;  // seconds left
    PixelRect close;      // the close button
    float textSize = 0.f;
};

AdOverlayLayout LayoutAdOverlay(int width, int height);

// A pointer going down at `p` (top-left pixels) while a full-screen ad shows: a tap on the
// shown close button closes it. True when an ad covers the screen, so the tap goes no
// further.
bool AdOverlayTakesPointer(const Vec2& p, int width, int height);

}  // namespace engine
