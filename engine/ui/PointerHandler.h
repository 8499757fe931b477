// PointerHandler: what a UI control implements to receive the pointers that go down on it.
// The pointer is captured by the object it went down on: moves and the release go there
// even when they happen elsewhere on the screen.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f};       // screen pixels from the bottom-left
    Vec2 pressPosition{0.f};  // where it went down
    Vec2 delta{0.f};          // since the last event of this pointer
    // On release: the pointer came up over the object it went down on.
    bool releasedOverTarget = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
};

}  // namespace engine
