/*
 * Feeds the scroll wheel axis either by a delta for each drag or by a rate that stands until it is
 * set back to zero. Fingers are counted in both modes, and the rate changes only when the first
 * lands or the last lifts.
 */
#include "engine/ui/TouchZoom.h"

#include "engine/input/AxisTable.h"
#include "engine/input/TouchInput.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void TouchZoom::Reflect(TypeBuilder<TouchZoom>& t) {
    t.Field("mode", &TouchZoom::mode);
    t.Field("dragSensitivity", &TouchZoom::dragSensitivity).Range(0.f, 1.f);
    t.Field("holdRate", &TouchZoom::holdRate).Range(-100.f, 100.f);
}

void TouchZoom::OnPointerDown(const PointerEventData&) {
    if (pointers_++ == 0 && mode == ZoomMode::Hold)
        TouchInput::SetAxisRate(*this, kScrollWheelAxis, holdRate);
}

void TouchZoom::OnDrag(const PointerEventData& e) {
    if (mode != ZoomMode::Drag) return;
    float drag = e.delta.y / FrameOf(gameObject()).scale;
    TouchInput::AddAxisDelta(*this, kScrollWheelAxis, drag * dragSensitivity);
}

void TouchZoom::OnPointerUp(const PointerEventData&) {
    // An up can come after OnDisable zeroed the count, if the component was enabled again
    // mid-press; the first test keeps the count from going negative.
    if (pointers_ > 0 && --pointers_ == 0 && mode == ZoomMode::Hold)
        TouchInput::SetAxisRate(*this, kScrollWheelAxis, 0.f);
}

void TouchZoom::OnDisable() {
    pointers_ = 0;
    TouchInput::Release(*this);
}

REGISTER_TYPE(TouchZoom)

}  // namespace engine
