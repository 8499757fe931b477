// What on-screen controls present through the touch-input layer: keys and mouse buttons held
// or pressed, analog axis values, and axis deltas and rates. Each control owns its share,
// which ends when it calls Release (on disable) or is destroyed. Calls made while pointer
// events are routed count in the same frame; others in the next.
#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class TouchInput {
public:
    static void HoldKey(const Object& owner, int code, bool held);
    static void PressKey(const Object& owner, int code);
    static void HoldMouse(const Object& owner, int button, bool held);
    static void PressMouse(const Object& owner, int button);
    // Unknown axis names are skipped with one error line per name.
    static void SetAxis(const Object& owner, std::string_view axis, float value);
    static void AddAxisDelta(const Object& owner, std::string_view axis, float delta);
    static void SetAxisRate(const Object& owner, std::string_view axis, float perSecond);
    static void Release(const Object& owner);
};

}  // namespace engine
