// Button: raises onClick when a pointer that went down on it comes up over it, while it is
// interactable. Its state tints the graphics on its object when drawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    SceneEvent onClick;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder<Button>& t);

    // Raises onClick if the button is interactable and active; false (and nothing raised)
    // otherwise.
    bool Click();
    bool isPressed() const { return pressedPointers_ > 0; }
    // The tint for the button's graphics in its current state (white when normal).
    Color tint() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    int pressedPointers_ = 0;
};

}  // namespace engine
