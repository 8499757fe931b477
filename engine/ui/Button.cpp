/*
 * Counts the pointers held down on the button, turns a release over it into a click and picks a
 * tint from its state. Click makes its own checks, so a pointer release and a direct call obey the
 * same conditions.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    Engine::Guard(this, "onClick", [this] { onClick.Invoke(); });
    return true;
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : Color{};
}

void Button::OnPointerDown(const PointerEventData&) {
    ++pressedPointers_;
}

void Button::OnPointerUp(const PointerEventData& e) {
    // A release can arrive after OnDisable has cleared the count, which must not drop below zero.
    if (pressedPointers_ > 0) --pressedPointers_;
    if (e.releasedOverTarget) Click();
}

void Button::OnDisable() {
    pressedPointers_ = 0;
}

REGISTER_TYPE(Button)

}  // namespace engine
