// RectTransform: places a UI object in its parent's rect. The anchors are fractions of the
// parent's rect (min and max; equal anchors pin a point, apart they stretch); the pivot is the
// fraction of the object's own rect that sits at the anchor reference plus anchoredPosition;
// sizeDelta is the size beyond the anchors' span (the size itself for pinned anchors). All in
// canvas units. The object's Transform keeps the hierarchy and adds its scale and its
// rotation about Z around the pivot; its position is not used.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.f};
    Vec2 sizeDelta{100.f};

    static void Reflect(TypeBuilder<RectTransform>& t);

    // The rect in the object's own space (around the pivot), in canvas units.
    UIRect rect() const;
    // The rect's bounds on screen, in pixels from the bottom-left.
    UIRect screenRect() const;
    // Where the pivot is on screen.
    Vec2 screenPosition() const;
    // Moves anchoredPosition so that the pivot lands on this screen point.
    void SetScreenPosition(Vec2 screenPoint);
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The root canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    // Screen pixels per canvas unit (1 outside any canvas).
    float canvasScale() const;
};

}  // namespace engine
