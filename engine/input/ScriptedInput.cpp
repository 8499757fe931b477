/*
 * Forwards scripted input to the InputSystem by two routes: keys, buttons and axes change its
 * scripted source, while pointer calls join its event queue. No state is kept here.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/AxisTable.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

InputSource& Scripted() {
    return InputSystem::Get().scripted();
}

void QueuePointer(PointerEvent::Phase phase, int id, Vec2 position) {
    InputSystem::Get().QueuePointer(PointerEvent{phase, id, position});
}

}  // namespace

void ScriptedInput::HoldKey(int code, bool held) {
    Scripted().SetKey(code, held);
}

void ScriptedInput::PressKey(int code) {
    Scripted().PressKey(code);
}

void ScriptedInput::HoldMouse(int button, bool held) {
    Scripted().SetMouseButton(button, held);
}

void ScriptedInput::PressMouse(int button) {
    Scripted().PressMouseButton(button);
}

bool ScriptedInput::SetAxis(std::string_view axis, float value) {
    // Checked before the source is touched, so an unknown name stores nothing.
    if (!FindAxisOrReport(axis)) return false;
    Scripted().SetAxis(axis, value);
    return true;
}

void ScriptedInput::AddLook(float dx, float dy) {
    // Deltas are in axis units already, so mouse sensitivity is not applied here.
    Scripted().AddAxisDelta(kMouseXAxis, dx);
    Scripted().AddAxisDelta(kMouseYAxis, dy);
}

void ScriptedInput::Scroll(float value) {
    Scripted().AddAxisDelta(kScrollWheelAxis, value);
}

void ScriptedInput::PointerDown(int id, Vec2 position) {
    QueuePointer(PointerEvent::Phase::Down, id, position);
}

void ScriptedInput::PointerMove(int id, Vec2 position) {
    QueuePointer(PointerEvent::Phase::Move, id, position);
}

void ScriptedInput::PointerUp(int id, Vec2 position) {
    QueuePointer(PointerEvent::Phase::Up, id, position);
}

void ScriptedInput::Tap(Vec2 position, int id) {
    // Down must be queued before up, both with the same id and position, to form one complete
    // press.
    PointerDown(id, position);
    PointerUp(id, position);
}

// Affects the scripted source only; a pointer put down earlier still needs its own PointerUp.
void ScriptedInput::ReleaseAll() {
    Scripted().ReleaseHeld();
}

}  // namespace engine
