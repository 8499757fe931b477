/*
 * Answers placement queries by building the object's frame through FrameOf, and inverts that
 * calculation to turn a screen point into an anchoredPosition. Nothing is cached, so a changed
 * anchor, pivot or size shows in the next query.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

UIRect RectTransform::rect() const {
    return FrameOf(gameObject()).rect;
}

UIRect RectTransform::screenRect() const {
    return FrameOf(gameObject()).ScreenBounds();
}

Vec2 RectTransform::screenPosition() const {
    return FrameOf(gameObject()).toScreen.Apply(Vec2(0.f));
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    const GameObject* parent = gameObject().parentObject();
    RectFrame frame = parent ? FrameOf(*parent) : ScreenFrame();
    // A root canvas is framed from the screen size and ignores its anchors, so moving it would
    // have no effect.
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return;
    // A parent collapsed to zero scale has no inverse map; the old position is kept.
    if (std::fabs(frame.toScreen.Determinant()) < 1e-12f) return;
    Vec2 inParent = frame.toScreen.Inverse().Apply(screenPoint);
    Vec2 size = frame.rect.size();
    Vec2 low = frame.rect.min + anchorMin * size;
    Vec2 high = frame.rect.min + anchorMax * size;
    // This is ChildFrame's pivot formula solved for anchoredPosition. In a parent spanning 0 to
    // 800 with both anchors at 0.5, low and high are 400, so a point at 500 stores 100.
    anchoredPosition = inParent - (low + (high - low) * pivot);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return FrameOf(gameObject()).ContainsScreenPoint(screenPoint);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk continues past the first canvas found, so the outermost one wins.
    for (GameObject* o = &gameObject(); o; o = o->parentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::canvasScale() const {
    Canvas* c = canvas();
    return c ? c->ScaleFactor() : 1.f;
}

REGISTER_TYPE(RectTransform)

}  // namespace engine
