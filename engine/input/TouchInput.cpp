/*
 * Forwards what each on-screen control presents to the input source kept for that owner, so
 * controls do not overwrite one another's keys and axes. The axis calls check the name first, and
 * Release ends the owner's whole share at once.
 */
#include "engine/input/TouchInput.h"

#include "engine/core/Engine.h"
#include "engine/input/AxisTable.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Fetched anew for each call: the source ends with ReleaseTouch, so a stored reference could
// outlive it.
InputSource& Share(const Object& owner) {
    return InputSystem::Get().touch(owner);
}

}  // namespace

void TouchInput::HoldKey(const Object& owner, int code, bool held) {
    Share(owner).SetKey(code, held);
}

void TouchInput::PressKey(const Object& owner, int code) {
    Share(owner).PressKey(code);
}

void TouchInput::HoldMouse(const Object& owner, int button, bool held) {
    Share(owner).SetMouseButton(button, held);
}

void TouchInput::PressMouse(const Object& owner, int button) {
    Share(owner).PressMouseButton(button);
}

void TouchInput::SetAxis(const Object& owner, std::string_view axis, float value) {
    // The name is tested before Share, so an unknown axis never touches the owner's source.
    if (FindAxisOrReport(axis)) Share(owner).SetAxis(axis, value);
}

void TouchInput::AddAxisDelta(const Object& owner, std::string_view axis, float delta) {
    if (FindAxisOrReport(axis)) Share(owner).AddAxisDelta(axis, delta);
}

void TouchInput::SetAxisRate(const Object& owner, std::string_view axis, float perSecond) {
    if (FindAxisOrReport(axis)) Share(owner).SetAxisRate(axis, perSecond);
}

void TouchInput::Release(const Object& owner) {
    // Controls release on disable, also while the engine shuts down: create nothing then.
    if (auto* in = Engine::Get().FindSystem<InputSystem>()) in->ReleaseTouch(owner);
}

}  // namespace engine
