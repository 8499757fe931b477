/*
 * Reads and writes the cursor state kept in InputSystem; a setter only stores the value, so later
 * reads return it at once.
 */
#include "engine/input/Cursor.h"

#include "engine/input/InputSystem.h"

namespace engine {

CursorLockMode Cursor::lockState() {
    return InputSystem::Get().lockState;
}

void Cursor::SetLockState(CursorLockMode mode) {
    InputSystem::Get().lockState = mode;
}

bool Cursor::visible() {
    return InputSystem::Get().cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    InputSystem::Get().cursorVisible = visible;
}

}  // namespace engine
