// The placement of UI elements: each element's rect in its own space and the map from that
// space to screen pixels, built from the root canvas down.
#pragma once

#include <array>

#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class GameObject;

struct RectFrame {
    UIRect rect;        // in the element's own space, canvas units
    Affine2D toScreen;  // own space to screen pixels
    float scale = 1.f;  // screen pixels per canvas unit of the root canvas

    // Corners on screen: (min.x, min.y), (max.x, min.y), (max.x, max.y), (min.x, max.y).
    std::array<Vec2, 4> ScreenCorners() const;
    UIRect ScreenBounds() const;
    bool ContainsScreenPoint(Vec2 p) const;
};

// The whole screen at one pixel per unit: the parent of elements outside any canvas.
RectFrame ScreenFrame();
RectFrame CanvasFrame(const Canvas& canvas);
// The frame of `child` inside its parent's frame. An object without a RectTransform fills
// its parent's rect.
RectFrame ChildFrame(const RectFrame& parent, const GameObject& child);
// The frame of any object, from its root canvas (or the screen) down.
RectFrame FrameOf(const GameObject& object);

}  // namespace engine
