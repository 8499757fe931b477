/*
 * Turns one pointer into a pair of axis values. Follow measures its offset from the rect's centre
 * and shapes it, then Present stores the value, sets the axes and moves the handle. The first
 * pointer down owns the stick until its release or OnDisable, and others are ignored meanwhile.
 */
#include "engine/ui/TouchJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TouchJoystick::Reflect(TypeBuilder<TouchJoystick>& t) {
    t.Field("radius", &TouchJoystick::radius).Range(1.f, 2000.f);
    t.Field("deadZone", &TouchJoystick::deadZone).Range(0.f, 0.95f);
    t.Field("horizontalAxis", &TouchJoystick::horizontalAxis);
    t.Field("verticalAxis", &TouchJoystick::verticalAxis);
    t.Field("handle", &TouchJoystick::handle);
}

void TouchJoystick::OnPointerDown(const PointerEventData& e) {
    if (pointerId_ != kNoPointer) return;
    pointerId_ = e.pointerId;
    Follow(e.position);
}

void TouchJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) Follow(e.position);
}

void TouchJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    Present(Vec2(0.f));
}

void TouchJoystick::OnDisable() {
    pointerId_ = kNoPointer;
    value_ = Vec2(0.f);
    if (handle.alive()) handle->anchoredPosition = Vec2(0.f);
    TouchInput::Release(*this);
}

void TouchJoystick::Follow(Vec2 screenPoint) {
    RectFrame frame = FrameOf(gameObject());
    Vec2 centre = frame.toScreen.Apply(frame.rect.center());
    // Converts the radius from canvas units to pixels to match screenPoint: 100 at a scale of 2
    // reaches 200 pixels.
    float reach = radius * frame.scale;
    Vec2 offset = reach > 0.f ? (screenPoint - centre) / reach : Vec2(0.f);
    float length = glm::length(offset);
    if (length > 1.f) {
        // Past the radius the direction is kept and the length is capped at 1.
        offset /= length;
        length = 1.f;
    }
    if (length < deadZone) {
        offset = Vec2(0.f);
    } else if (deadZone > 0.f) {
        // Output grows from 0 at the dead zone's edge to 1 at full reach, without a jump. A dead
        // zone of 0.2 and a length of 0.6 give 0.4 / 0.8 = 0.5.
        offset *= (length - deadZone) / ((1.f - deadZone) * length);
    }
    Present(offset);
}

void TouchJoystick::Present(Vec2 value) {
    value_ = value;
    TouchInput::SetAxis(*this, horizontalAxis, value.x);
    TouchInput::SetAxis(*this, verticalAxis, value.y);
    // The handle follows the shaped value, so it stays centred inside the dead zone; its position
    // is in canvas units, hence the unscaled radius.
    if (handle.alive()) handle->anchoredPosition = value * radius;
}

REGISTER_TYPE(TouchJoystick)

}  // namespace engine
