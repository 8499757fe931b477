// The platform source: the windowed runner forwards the window system's keyboard, mouse,
// touch and focus events here as they arrive, before the frame that should see them.
//
// Positions and motion are in window pixels as the window system reports them: from the
// top-left corner, y growing downward. (Everything else in the engine counts from the
// bottom-left; the flip happens here, against Screen::height().)
#pragma once

#include "engine/input/KeyCode.h"

namespace engine {

class InputEvents {
public:
    // Repeats of a held key are ignored.
    static void KeyDown(int code);
    static void KeyDown(KeyCode code) { KeyDown(ToInt(code)); }
    static void KeyUp(int code);
    static void KeyUp(KeyCode code) { KeyUp(ToInt(code)); }
    // Relative mouse motion, which feeds "Mouse X" and "Mouse Y".
    static void MouseMove(float dx, float dy);
    // 0 left, 1 right, 2 middle.
    static void MouseButton(int button, bool down);
    // Wheel notches, positive away from the user.
    static void Scroll(float notches);
    // A touch (id 0 and up) or the mouse as a pointer (kMousePointerId) over the UI.
    static void PointerDown(int id, float x, float y);
    static void PointerMove(int id, float x, float y);
    static void PointerUp(int id, float x, float y);
    // Losing the focus lets go of every platform key and button: their releases would not
    // arrive.
    static void Focus(bool focused);
};

}  // namespace engine
