#include "engine/ui/TouchLookPad.h"

#include "engine/input/TouchInput.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void TouchLookPad::Reflect(TypeBuilder<TouchLookPad>& t) {
    t.Field("sensitivity", &TouchLookPad::sensitivity).Range(0.f, 10.f);
    t.Field("horizontalAxis", &TouchLookPad::horizontalAxis);
    t.Field("verticalAxis", &TouchLookPad::verticalAxis);
}

void TouchLookPad::OnDrag(const PointerEventData& e) {
    // Canvas units, so that a swipe across the pad turns as far on every screen.
    Vec2 drag = e.delta / FrameOf(gameObject()).scale * sensitivity;
    TouchInput::AddAxisDelta(*this, horizontalAxis, drag.x);
    TouchInput::AddAxisDelta(*this, verticalAxis, drag.y);
}

void TouchLookPad::OnDisable() {
    TouchInput::Release(*this);
}

REGISTER_TYPE(TouchLookPad)

}  // namespace engine
