// The named axes and buttons of the touch-input layer and the rule that smooths key-driven
// axes.
//
// "Horizontal" and "Vertical" are driven by keys (A/D and the arrows, S/W and the arrows),
// which ramp the smoothed value toward -1, 0 or 1, and by analog sources (the on-screen
// joystick, scripts), which pass through unsmoothed; the larger of the two in magnitude wins.
// "Mouse X", "Mouse Y" and "Mouse ScrollWheel" are this frame's deltas; they have no smoothing,
// so their smoothed and raw values are equal.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

inline constexpr std::string_view kHorizontalAxis = "Horizontal";
inline constexpr std::string_view kVerticalAxis = "Vertical";
inline constexpr std::string_view kMouseXAxis = "Mouse X";
inline constexpr std::string_view kMouseYAxis = "Mouse Y";
inline constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";

enum class AxisId { Horizontal, Vertical, MouseX, MouseY, ScrollWheel, Count };

struct AxisSetup {
    AxisId id;
    std::string_view name;
    bool keyDriven;
    std::array<KeyCode, 2> negativeKeys;
    std::array<KeyCode, 2> positiveKeys;
};

struct ButtonSetup {
    std::string_view name;
    std::vector<KeyCode> keys;
    int mouseButton;  // -1: none
};

inline constexpr int kAxisCount = static_cast<int>(AxisId::Count);

// Per second, as in the editor's input settings.
inline constexpr float kAxisSensitivity = 3.f;
inline constexpr float kAxisGravity = 3.f;
// A notch of a mouse wheel, in "Mouse ScrollWheel" units.
inline constexpr float kScrollPerNotch = 0.1f;
// Axis units per pixel of mouse motion.
inline constexpr float kDefaultMouseSensitivity = 0.1f;

const std::array<AxisSetup, kAxisCount>& Axes();
// Null for names that are not set up.
const AxisSetup* FindAxis(std::string_view name);
// FindAxis that also logs one error line per unknown name.
const AxisSetup* FindAxisOrReport(std::string_view name);
const ButtonSetup* FindButton(std::string_view name);
const ButtonSetup* FindButtonOrReport(std::string_view name);

// One frame of a key-driven axis: toward the target at the sensitivity, back to 0 at the
// gravity, and straight to 0 first when the target reverses the direction.
float StepKeyAxis(float current, float target, float dt);

}  // namespace engine
