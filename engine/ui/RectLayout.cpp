/*
 * Computes where an element sits by composing frames from the top of its hierarchy downwards.
 * FrameOf climbs to the first root canvas or the topmost object, builds the starting frame there,
 * then applies ChildFrame once per object on the way back. The finished frame alone answers
 * corner, bounds and hit queries. No frame is stored, so a query costs a walk of the whole chain.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rotation about Z of a UI object, read as where its local x axis points.
float RotationZ(const Transform& t) {
    Vec3 x = t.localRotation() * math::Right();
    return std::atan2(x.y, x.x);
}

bool IsRootCanvas(const GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

}  // namespace

std::array<Vec2, 4> RectFrame::ScreenCorners() const {
    return {toScreen.Apply(rect.min), toScreen.Apply(Vec2(rect.max.x, rect.min.y)),
            toScreen.Apply(rect.max), toScreen.Apply(Vec2(rect.min.x, rect.max.y))};
}

UIRect RectFrame::ScreenBounds() const {
    auto corners = ScreenCorners();
    UIRect bounds{corners[0], corners[0]};
    // Under rotation any corner can be the extreme one, so all four take part.
    for (Vec2 c : corners) {
        bounds.min = glm::min(bounds.min, c);
        bounds.max = glm::max(bounds.max, c);
    }
    return bounds;
}

bool RectFrame::ContainsScreenPoint(Vec2 p) const {
    // A collapsed element (scale 0) covers nothing.
    if (std::fabs(toScreen.Determinant()) < 1e-12f) return false;
    // Testing in the element's own space stays exact for a rotated element, whose screen bounds
    // also cover area outside it.
    return rect.Contains(toScreen.Inverse().Apply(p));
}

RectFrame ScreenFrame() {
    RectFrame f;
    f.rect = {Vec2(0.f),
              Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    return f;
}

RectFrame CanvasFrame(const Canvas& canvas) {
    RectFrame f;
    f.scale = canvas.ScaleFactor();
    f.rect = {Vec2(0.f), canvas.size()};
    f.toScreen = Affine2D::Scale(Vec2(f.scale));
    return f;
}

RectFrame ChildFrame(const RectFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    Vec2 parentSize = parent.rect.size();
    Vec2 anchorMin = parent.rect.min + rt->anchorMin * parentSize;
    Vec2 anchorMax = parent.rect.min + rt->anchorMax * parentSize;
    Vec2 size = (anchorMax - anchorMin) + rt->sizeDelta;
    // For a parent spanning -200 to 200 with anchors 0.25 and 0.75, the anchors land at -100 and
    // 100; a sizeDelta of 20 makes the width 220, and a pivot of 0.5 sits at 0.
    Vec2 pivotAt = anchorMin + (anchorMax - anchorMin) * rt->pivot + rt->anchoredPosition;

    const Transform& t = child.transform();
    Vec3 scale = t.localScale();
    // Applied right to left: scale, rotation, then the move. Both act around the pivot because
    // f.rect below has the pivot as its origin.
    Affine2D local = Affine2D::Translation(pivotAt) * Affine2D::Rotation(RotationZ(t)) *
                     Affine2D::Scale(Vec2(scale.x, scale.y));
    RectFrame f;
    f.scale = parent.scale;
    f.toScreen = parent.toScreen * local;
    f.rect = {-rt->pivot * size, (Vec2(1.f) - rt->pivot) * size};
    return f;
}

RectFrame FrameOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const GameObject* top = &object;
    // The top object stays out of the chain, since it supplies the starting frame and must not be
    // applied twice.
    while (!IsRootCanvas(*top) && top->parentObject()) {
        chain.push_back(top);
        top = top->parentObject();
    }
    RectFrame frame;
    if (IsRootCanvas(*top)) {
        frame = CanvasFrame(*top->GetComponent<Canvas>());
    } else {
        frame = ChildFrame(ScreenFrame(), *top);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
    return frame;
}

}  // namespace engine
