// Translates the window system's key and mouse-button numbers (SDL's) into the layer's own,
// for the windowed runner that feeds InputEvents.
#pragma once

#include "engine/input/KeyCode.h"

namespace engine {

// KeyCode::None for keys the layer has no code for.
KeyCode KeyCodeFromSdl(int sdlKeycode);
// 0 left, 1 right, 2 middle, 3.. extra buttons; -1 when out of range.
int MouseButtonFromSdl(int sdlButton);

}  // namespace engine
