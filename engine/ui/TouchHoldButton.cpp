/*
 * Counts the pointers on the button and presents its key or mouse button as held from the first
 * press to the last release.
 */
#include "engine/ui/TouchHoldButton.h"

#include "engine/input/TouchInput.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void TouchHoldButton::Reflect(TypeBuilder<TouchHoldButton>& t) {
    t.Field("keyCode", &TouchHoldButton::keyCode);
    t.Field("mouseButton", &TouchHoldButton::mouseButton);
}

void TouchHoldButton::OnPointerDown(const PointerEventData&) {
    if (pointers_++ == 0) Present(true);
}

void TouchHoldButton::OnPointerUp(const PointerEventData&) {
    // The positive check ignores a release that arrives after OnDisable has zeroed the count,
    // which would otherwise go negative.
    if (pointers_ > 0 && --pointers_ == 0) Present(false);
}

void TouchHoldButton::OnDisable() {
    pointers_ = 0;
    TouchInput::Release(*this);
}

void TouchHoldButton::Present(bool held) {
    if (keyCode != 0) TouchInput::HoldKey(*this, keyCode, held);
    if (mouseButton >= 0) TouchInput::HoldMouse(*this, mouseButton, held);
}

REGISTER_TYPE(TouchHoldButton)

}  // namespace engine
