#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {

// The screen outlives engine resets, like the window it stands for.
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;

}  // namespace

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

}  // namespace engine
