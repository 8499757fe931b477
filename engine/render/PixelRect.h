// A rectangle in screen pixels from the top-left, as the UI draw lists use them.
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

}  // namespace engine
