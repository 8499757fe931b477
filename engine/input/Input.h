// The touch-input layer as game code reads it: named axes, keys by their numeric codes
// (KeyCode), named buttons and mouse buttons. Everything read here was settled at the start
// of the frame and stays the same for the whole frame.
//
// Axes: "Horizontal", "Vertical" (smoothed keys or analog controls, -1..1), "Mouse X",
// "Mouse Y" (this frame's look delta: mouse pixels x sensitivity, plus the look pad),
// "Mouse ScrollWheel" (this frame's scroll; a wheel notch is 0.1). Buttons: "Jump" (space),
// "Fire1", "Fire2", "Fire3", "Submit", "Cancel". Unknown names read 0 or false and log one
// error line per name.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Held this frame.
    static bool GetKey(int code);
    static bool GetKey(KeyCode code) { return GetKey(ToInt(code)); }
    // Went down this frame.
    static bool GetKeyDown(int code);
    static bool GetKeyDown(KeyCode code) { return GetKeyDown(ToInt(code)); }
    // Came up this frame.
    static bool GetKeyUp(int code);
    static bool GetKeyUp(KeyCode code) { return GetKeyUp(ToInt(code)); }

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Where the last pointer event happened, in screen pixels from the bottom-left.
    static Vec2 pointerPosition();

    // Axis units per pixel of mouse motion (0.1 by default).
    static float mouseSensitivity();
    static void SetMouseSensitivity(float unitsPerPixel);

    // Whether the window has the focus, and its changes (raised after every component's
    // OnApplicationFocus).
    static bool isFocused();
    static Signal<bool>& focusChanged();
};

}  // namespace engine
