/*
 * Feeds window events into InputSystem along two paths. Keys, buttons, motion and scrolling go
 * straight into the platform source and wait there to be settled, while pointer and focus events
 * are queued and handled in arrival order when the next frame begins.
 */
#include "engine/input/InputEvents.h"

#include "engine/input/AxisTable.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

void QueuePointer(PointerEvent::Phase phase, int id, float x, float y) {
    PointerEvent e;
    e.phase = phase;
    e.id = id;
    // Flips y to count from the bottom: with a height of 720, y 100 becomes 620.
    e.position = Vec2(x, static_cast<float>(Screen::height()) - y);
    InputSystem::Get().QueuePointer(e);
}

}  // namespace

void InputEvents::KeyDown(int code) {
    InputSystem::Get().platform().SetKey(code, true);
}

void InputEvents::KeyUp(int code) {
    InputSystem::Get().platform().SetKey(code, false);
}

void InputEvents::MouseMove(float dx, float dy) {
    InputSystem& in = InputSystem::Get();
    in.platform().AddAxisDelta(kMouseXAxis, dx * in.mouseSensitivity);
    // Window y grows downward, so upward motion must be negated to read positive: dy -10 at
    // sensitivity 0.1 adds 1.
    in.platform().AddAxisDelta(kMouseYAxis, -dy * in.mouseSensitivity);
}

void InputEvents::MouseButton(int button, bool down) {
    InputSystem::Get().platform().SetMouseButton(button, down);
}

void InputEvents::Scroll(float notches) {
    InputSystem::Get().platform().AddAxisDelta(kScrollWheelAxis, notches * kScrollPerNotch);
}

void InputEvents::PointerDown(int id, float x, float y) {
    QueuePointer(PointerEvent::Phase::Down, id, x, y);
}

void InputEvents::PointerMove(int id, float x, float y) {
    QueuePointer(PointerEvent::Phase::Move, id, x, y);
}

void InputEvents::PointerUp(int id, float x, float y) {
    QueuePointer(PointerEvent::Phase::Up, id, x, y);
}

void InputEvents::Focus(bool focused) {
    InputSystem& in = InputSystem::Get();
    // Released at once, so the frame that broadcasts the loss also settles without these keys.
    if (!focused) in.platform().ReleaseHeld();
    in.QueueFocus(focused);
}

}  // namespace engine
