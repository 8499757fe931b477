// A pointer (a touch, or the mouse used as a pointer) going down, moving or coming up, in
// screen pixels from the bottom-left corner.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// The id the mouse uses when it acts as a pointer; touches use their own ids (0 and up).
inline constexpr int kMousePointerId = -1;

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int id = 0;
    Vec2 position{0.f};
};

// Receives every pointer event at the start of the frame, before the frame's input is
// settled, so that on-screen controls can present keys and axes in that same frame. The UI
// layer installs one.
class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void Route(const PointerEvent& event) = 0;
};

}  // namespace engine
