/*
 * Holds the fixed axis and button tables, finds entries by exact name and advances a key-driven
 * axis by one frame. Both tables are function-local statics built on first use, so pointers to
 * their entries stay usable while the program runs. The reporting lookups wrap the plain ones:
 * they log a miss through InputSystem and still return null, which callers must check.
 */
#include "engine/input/AxisTable.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

namespace engine {

const std::array<AxisSetup, kAxisCount>& Axes() {
    static const std::array<AxisSetup, kAxisCount> axes = {{
        {AxisId::Horizontal,
         kHorizontalAxis,
         true,
         {KeyCode::A, KeyCode::LeftArrow},
         {KeyCode::D, KeyCode::RightArrow}},
        {AxisId::Vertical,
         kVerticalAxis,
         true,
         {KeyCode::S, KeyCode::DownArrow},
         {KeyCode::W, KeyCode::UpArrow}},
        {AxisId::MouseX, kMouseXAxis, false, {}, {}},
        {AxisId::MouseY, kMouseYAxis, false, {}, {}},
        {AxisId::ScrollWheel, kScrollWheelAxis, false, {}, {}},
    }};
    return axes;
}

const AxisSetup* FindAxis(std::string_view name) {
    for (const AxisSetup& axis : Axes())
        if (axis.name == name) return &axis;
    return nullptr;
}

const AxisSetup* FindAxisOrReport(std::string_view name) {
    const AxisSetup* axis = FindAxis(name);
    if (!axis) InputSystem::Get().ReportOnce("Input: no axis named '" + std::string(name) + "'");
    return axis;
}

const ButtonSetup* FindButton(std::string_view name) {
    static const std::vector<ButtonSetup> buttons = {
        {"Jump", {KeyCode::Space}, -1},
        {"Fire1", {KeyCode::LeftControl}, 0},
        {"Fire2", {KeyCode::LeftAlt}, 1},
        {"Fire3", {KeyCode::LeftShift}, 2},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}, -1},
        {"Cancel", {KeyCode::Escape}, -1},
    };
    for (const ButtonSetup& button : buttons)
        if (button.name == name) return &button;
    return nullptr;
}

const ButtonSetup* FindButtonOrReport(std::string_view name) {
    const ButtonSetup* button = FindButton(name);
    if (!button)
        InputSystem::Get().ReportOnce("Input: no button named '" + std::string(name) + "'");
    return button;
}

float StepKeyAxis(float current, float target, float dt) {
    // The step scales with frame time: at dt 0.1 it is 3 x 0.1 = 0.3, so 1 falls to 0.7.
    if (target == 0.f) return math::MoveTowards(current, 0.f, kAxisGravity * dt);
    // A negative product means opposite signs. From 0.6 with target -1 and dt 0.1, the value
    // restarts at 0 and ends this frame at -0.3.
    if (current * target < 0.f) current = 0.f;
    return math::MoveTowards(current, target, kAxisSensitivity * dt);
}

}  // namespace engine
