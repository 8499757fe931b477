/*
 * Sends a key press, a mouse press or both to TouchInput when a finger lands, each made in this
 * component's name so that disabling it can release them together.
 */
#include "engine/ui/TouchTapButton.h"

#include "engine/input/TouchInput.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void TouchTapButton::Reflect(TypeBuilder<TouchTapButton>& t) {
    t.Field("keyCode", &TouchTapButton::keyCode);
    t.Field("mouseButton", &TouchTapButton::mouseButton);
}

void TouchTapButton::OnPointerDown(const PointerEventData&) {
    if (keyCode != 0) TouchInput::PressKey(*this, keyCode);
    if (mouseButton >= 0) TouchInput::PressMouse(*this, mouseButton);
}

void TouchTapButton::OnDisable() {
    TouchInput::Release(*this);
}

REGISTER_TYPE(TouchTapButton)

}  // namespace engine
