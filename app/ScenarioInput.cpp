// Input steps: keys by code or name, mouse buttons, axes, look, scroll, taps and clicks.
#include <cmath>

#include "app/ScenarioSteps.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UI.h"

namespace app {

using json = nlohmann::json;
using namespace engine;

namespace {

// Writes `code` only on success. An unknown name fails at once with its own message and is not
// tried as a number.
bool ReadKey(const json& v, int& code, std::string& failure) {
    if (v.is_string()) {
        if (auto key = KeyCodeFromName(v.get<std::string>())) {
            code = ToInt(*key);
            return true;
        }
        failure = "no key named " + v.dump();
        return false;
    }
    // The range is tested as long long before narrowing to int, so 4294967297 is refused instead
    // of wrapping round to key 1. 65.0 is refused too, because JSON holds it as a float and not as
    // an integer.
    if (v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() < kKeyCodeCount) {
        code = v.get<int>();
        return true;
    }
    failure = "a key is a name (\"LeftShift\") or a code from 1 to " +
              std::to_string(kKeyCodeCount - 1) + ", got " + v.dump();
    return false;
}

// Names must match exactly, so "Left" is not "left". An unknown name leaves the loop, fails the
// integer test and ends at the shared message. Unlike key codes, button numbers start at 0.
bool ReadButton(const json& v, int& button, std::string& failure) {
    static constexpr std::pair<std::string_view, int> kButtons[] = {
        {"left", 0}, {"right", 1}, {"middle", 2}};
    if (v.is_string())
        for (const auto& [name, index] : kButtons)
            if (v.get<std::string>() == name) {
                button = index;
                return true;
            }
    if (v.is_number_integer() && v.get<long long>() >= 0 &&
        v.get<long long>() < kMouseButtonCount) {
        button = v.get<int>();
        return true;
    }
    failure = "a mouse button is \"left\", \"right\", \"middle\" or a number from 0 to " +
              std::to_string(kMouseButtonCount - 1) + ", got " + v.dump();
    return false;
}

bool ReadNumber(const json& v, float& out, std::string& failure) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        failure = "expected a finite number, got " + v.dump();
        return false;
    }
    out = v.get<float>();
    return true;
}

// Reads into locals first, so `out` keeps its old value unless both numbers are good. The message
// from ReadNumber is replaced by one that shows the whole value: for [1, "a"] it prints the pair,
// not just "a".
bool ReadPair(const json& v, Vec2& out, std::string& failure) {
    float x = 0.f, y = 0.f;
    if (!v.is_array() || v.size() != 2 || !ReadNumber(v[0], x, failure) ||
        !ReadNumber(v[1], y, failure)) {
        failure = "expected [x, y], got " + v.dump();
        return false;
    }
    out = Vec2(x, y);
    return true;
}

// With the action as a template argument, each key step becomes a plain function that fits the
// bare function pointer StepHandler. The action runs only once the key was read, so a bad step
// sends no input.
template <void (*Act)(int)>
bool KeyStep(const json& value, const json&, ScenarioRun&, std::string& failure) {
    int code = 0;
    if (!ReadKey(value, code, failure)) return false;
    Act(code);
    return true;
}

template <void (*Act)(int)>
bool ButtonStep(const json& value, const json&, ScenarioRun&, std::string& failure) {
    int button = 0;
    if (!ReadButton(value, button, failure)) return false;
    Act(button);
    return true;
}

// KeyStep takes actions with a single int, so Hold and Release each fix the second argument of
// HoldKey.
void Hold(int code) {
    ScriptedInput::HoldKey(code, true);
}
void Release(int code) {
    ScriptedInput::HoldKey(code, false);
}
void HoldMouse(int button) {
    ScriptedInput::HoldMouse(button, true);
}
void ReleaseMouse(int button) {
    ScriptedInput::HoldMouse(button, false);
}

// The axis name comes from the step's own key, the amount from the "value" beside it. The contains
// test must come first, because indexing a const json with a missing key is undefined.
bool Axis(const json& value, const json& step, ScenarioRun&, std::string& failure) {
    float amount = 0.f;
    if (!value.is_string() || !step.contains("value") ||
        !ReadNumber(step["value"], amount, failure)) {
        failure = "an axis step needs \"axis\": name and \"value\": number";
        return false;
    }
    std::string axis = value.get<std::string>();
    if (!ScriptedInput::SetAxis(axis, amount)) {
        failure = "no axis named '" + axis + "'";
        return false;
    }
    return true;
}

bool Look(const json& value, const json&, ScenarioRun&, std::string& failure) {
    Vec2 delta{0.f};
    if (!ReadPair(value, delta, failure)) return false;
    ScriptedInput::AddLook(delta.x, delta.y);
    return true;
}

bool Scroll(const json& value, const json&, ScenarioRun&, std::string& failure) {
    float amount = 0.f;
    if (!ReadNumber(value, amount, failure)) return false;
    ScriptedInput::Scroll(amount);
    return true;
}

bool Tap(const json& value, const json&, ScenarioRun&, std::string& failure) {
    Vec2 point{0.f};
    if (!ReadPair(value, point, failure)) return false;
    ScriptedInput::Tap(point);
    return true;
}

// Names its target by path and goes to the UI directly, whereas "tap" gives ScriptedInput a point.
bool Click(const json& value, const json&, ScenarioRun&, std::string& failure) {
    if (!value.is_string()) {
        failure = "expected an object path for click";
        return false;
    }
    std::string path = value.get<std::string>();
    if (!UI::Click(path)) {
        failure = "could not click '" + path + "'";
        return false;
    }
    return true;
}

// Keys must be unique across this table and kCoreSteps, since FindKind refuses a step that matches
// two. They must also differ from modifiers: a kind called "value" would make each "axis" step
// ambiguous.
const StepKind kInputSteps[] = {
    {"hold", KeyStep<Hold>},
    {"release", KeyStep<Release>},
    {"press", KeyStep<ScriptedInput::PressKey>},
    {"mouse", ButtonStep<ScriptedInput::PressMouse>},
    {"holdMouse", ButtonStep<HoldMouse>},
    {"releaseMouse", ButtonStep<ReleaseMouse>},
    {"axis", Axis},
    {"look", Look},
    {"scroll", Scroll},
    {"tap", Tap},
    {"click", Click},
};

}  // namespace

std::span<const StepKind> InputStepKinds() {
    return kInputSteps;
}

}  // namespace app
