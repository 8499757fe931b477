// TouchZoom: feeds "Mouse ScrollWheel". As a strip (Drag), each frame's vertical drag in canvas
// units times dragSensitivity; as a button (Hold), holdRate per second while a finger is on it
// (a pair of them, one with a negative rate, makes zoom-in and zoom-out buttons).
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class ZoomMode { Drag = 0, Hold = 1 };

class TouchZoom : public Component, public PointerHandler {
public:
    ZoomMode mode = ZoomMode::Drag;
    float dragSensitivity = 0.01f;
    float holdRate = 1.f;

    static void Reflect(TypeBuilder<TouchZoom>& t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    int pointers_ = 0;
};

}  // namespace engine
