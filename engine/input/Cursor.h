// The cursor's lock state and visibility. The windowed runner applies them to the window
// (relative mouse mode while locked); headless runs only keep them.
#pragma once

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
