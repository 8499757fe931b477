// The screen the game is shown on, in pixels. Headless runs keep the default 1920x1080
// landscape; the windowed runner sets the window's drawable size.
//
// Screen positions in the engine (pointer positions, UI rects, world-to-screen points) are
// pixels from the bottom-left corner, x to the right and y up.
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
};

}  // namespace engine
