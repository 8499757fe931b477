/*
 * Stores what one input source presents until InputSystem merges it with the others. Held keys,
 * held buttons, axis values and rates persist until changed or released, while presses and deltas
 * last until EndFrame, which the system calls once it has read them.
 */
#include "engine/input/InputSource.h"

#include <string>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

void SetIn(AxisMap& map, std::string_view axis, float value) {
    auto it = map.find(axis);
    // Zero is stored as no entry, because InputSystem reads a missing axis as 0.
    if (value == 0.f) {
        if (it != map.end()) map.erase(it);
    } else if (it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(axis), value);
    }
}

}  // namespace

bool IsValidKeyCode(int code) {
    // Code 0 is refused too. The bitsets are indexed without a bounds check, so codes must pass
    // here first.
    if (code > 0 && code < kKeyCodeCount) return true;
    InputSystem::Get().ReportOnce("Input: " + std::to_string(code) + " is not a key code");
    return false;
}

bool IsValidMouseButton(int button) {
    if (button >= 0 && button < kMouseButtonCount) return true;
    InputSystem::Get().ReportOnce("Input: " + std::to_string(button) + " is not a mouse button");
    return false;
}

void InputSource::SetKey(int code, bool held) {
    if (!IsValidKeyCode(code)) return;
    // Only a change from up to down counts as a press, which filters out key repeats. The old
    // state must be read before the next line overwrites it.
    if (held && !heldKeys_[code]) pressedKeys_[code] = true;
    heldKeys_[code] = held;
}

void InputSource::PressKey(int code) {
    // Leaves the held bit alone, so a lone press reads as held for one frame and as up in the
    // next.
    if (IsValidKeyCode(code)) pressedKeys_[code] = true;
}

void InputSource::SetMouseButton(int button, bool held) {
    if (!IsValidMouseButton(button)) return;
    if (held && !heldButtons_[button]) pressedButtons_[button] = true;
    heldButtons_[button] = held;
}

void InputSource::PressMouseButton(int button) {
    if (IsValidMouseButton(button)) pressedButtons_[button] = true;
}

void InputSource::SetAxis(std::string_view axis, float value) {
    SetIn(axes_, axis, value);
}

void InputSource::AddAxisDelta(std::string_view axis, float delta) {
    // Several events within one frame add up: 0.3 and 0.2 give 0.5.
    auto it = deltas_.find(axis);
    if (it != deltas_.end())
        it->second += delta;
    else
        deltas_.emplace(std::string(axis), delta);
}

void InputSource::SetAxisRate(std::string_view axis, float perSecond) {
    SetIn(rates_, axis, perSecond);
}

void InputSource::ReleaseHeld() {
    // Presses and deltas are kept, so a tap made just before the release is still seen.
    heldKeys_.reset();
    heldButtons_.reset();
    axes_.clear();
    rates_.clear();
}

void InputSource::EndFrame() {
    pressedKeys_.reset();
    pressedButtons_.reset();
    deltas_.clear();
}

}  // namespace engine
