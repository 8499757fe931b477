/*
 * Answers game code's input queries from the InputSystem singleton and keeps no state of its own.
 * Axis and button names are first resolved through the tables in AxisTable, which report unknown
 * names, while key and mouse button numbers go straight to the system.
 */
#include "engine/input/Input.h"

#include "engine/input/AxisTable.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

float ReadAxis(std::string_view name, bool raw) {
    const AxisSetup* axis = FindAxisOrReport(name);
    return axis ? InputSystem::Get().axis(axis->id, raw) : 0.f;
}

// Shared by the held, down and up queries, which differ only in the two tests they pass in. Keys
// are tried first, and one passing key is enough.
template <class KeyTest, class ButtonTest>
bool ReadButton(std::string_view name, KeyTest key, ButtonTest mouse) {
    const ButtonSetup* button = FindButtonOrReport(name);
    if (!button) return false;
    for (KeyCode code : button->keys)
        if (key(ToInt(code))) return true;
    // A button without a mouse binding has -1 here; the check keeps that from reaching the mouse
    // test, which would log it as a bad button.
    return button->mouseButton >= 0 && mouse(button->mouseButton);
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    return ReadAxis(name, false);
}

float Input::GetAxisRaw(std::string_view name) {
    return ReadAxis(name, true);
}

bool Input::GetKey(int code) {
    return InputSystem::Get().key(code);
}

bool Input::GetKeyDown(int code) {
    return InputSystem::Get().keyDown(code);
}

bool Input::GetKeyUp(int code) {
    return InputSystem::Get().keyUp(code);
}

bool Input::GetButton(std::string_view name) {
    InputSystem& in = InputSystem::Get();
    return ReadButton(
        name, [&](int c) { return in.key(c); }, [&](int b) { return in.mouseButton(b); });
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem& in = InputSystem::Get();
    // Each key is tested by itself: with Return already held, pressing KeypadEnter makes "Submit"
    // report down again.
    return ReadButton(
        name, [&](int c) { return in.keyDown(c); }, [&](int b) { return in.mouseButtonDown(b); });
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem& in = InputSystem::Get();
    return ReadButton(
        name, [&](int c) { return in.keyUp(c); }, [&](int b) { return in.mouseButtonUp(b); });
}

bool Input::GetMouseButton(int button) {
    return InputSystem::Get().mouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return InputSystem::Get().mouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return InputSystem::Get().mouseButtonUp(button);
}

Vec2 Input::pointerPosition() {
    return InputSystem::Get().pointerPosition();
}

float Input::mouseSensitivity() {
    return InputSystem::Get().mouseSensitivity;
}

// Affects motion that arrives from now on; InputEvents::MouseMove has already scaled the deltas
// waiting for the next frame.
void Input::SetMouseSensitivity(float unitsPerPixel) {
    InputSystem::Get().mouseSensitivity = unitsPerPixel;
}

bool Input::isFocused() {
    return InputSystem::Get().focused();
}

Signal<bool>& Input::focusChanged() {
    return InputSystem::Get().focusChanged();
}

}  // namespace engine
