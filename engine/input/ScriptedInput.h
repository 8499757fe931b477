// The scripted source: scenarios and tests present input through it as a player would.
// Everything takes effect at the start of the next frame. Held keys, buttons and axis
// values stay until changed; presses, look, scroll and taps last one frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class ScriptedInput {
public:
    static void HoldKey(int code, bool held);
    static void HoldKey(KeyCode code, bool held) { HoldKey(ToInt(code), held); }
    // Down in the next frame, up in the one after.
    static void PressKey(int code);
    static void PressKey(KeyCode code) { PressKey(ToInt(code)); }
    static void HoldMouse(int button, bool held);
    static void PressMouse(int button);
    // An analog value (like a joystick) that stays until set again; false and an error line
    // for an axis that is not set up.
    static bool SetAxis(std::string_view axis, float value);
    // Look delta in axis units ("Mouse X", "Mouse Y") for the next frame.
    static void AddLook(float dx, float dy);
    // "Mouse ScrollWheel" for the next frame.
    static void Scroll(float value);
    // Pointers in screen pixels from the bottom-left corner.
    static void PointerDown(int id, Vec2 position);
    static void PointerMove(int id, Vec2 position);
    static void PointerUp(int id, Vec2 position);
    // Down and up at one point within the next frame: a tap on a button.
    static void Tap(Vec2 position, int id = 0);
    // Lets go of everything held and zeroes every axis value.
    static void ReleaseAll();
};

}  // namespace engine
