// TouchJoystick: an on-screen stick. The finger's offset from the centre of the stick's rect,
// over the radius (canvas units) and capped at one, is presented as two analog axes
// ("Horizontal" and "Vertical" by default) until the finger lifts. The optional handle
// follows the finger.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class TouchJoystick : public Component, public PointerHandler {
public:
    float radius = 100.f;
    // Offsets below this fraction of the radius read 0; the rest is rescaled to 0..1.
    float deadZone = 0.f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Ref<RectTransform> handle;

    static void Reflect(TypeBuilder<TouchJoystick>& t);

    // What the stick presents now, each axis in -1..1.
    Vec2 value() const { return value_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void Follow(Vec2 screenPoint);
    void Present(Vec2 value);

    static constexpr int kNoPointer = -1000;
    int pointerId_ = kNoPointer;  // one finger steers; others on the stick are ignored
    Vec2 value_{0.f};
};

}  // namespace engine
