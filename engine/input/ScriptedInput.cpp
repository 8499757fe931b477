/*
 * Turns script calls and JSON scenario steps into input. Keys, mouse buttons and axes are written
 * to the input system's scripted source, while pointer calls join its event queue and so take the
 * route of any other queued pointer. RunStep reads one JSON step and calls the same public methods
 * a test would call directly. No state is kept here; it all lives in the InputSystem singleton.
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

// Takes JSON integers only: 32 passes, while 32.0 and "32" fail with the value quoted in
// `failure`. `out` is not written on failure.
bool ReadInt(const nlohmann::json& v, int& out, std::string& failure) {
    if (!v.is_number_integer()) {
        failure = "expected a whole number, got " + v.dump();
        return false;
    }
    out = v.get<int>();
    return true;
}

// Integers and fractions may be mixed, so [3, 0.5] gives (3, 0.5), but [3] and [1, 2, 3] fail. The
// size is tested before v[0] and v[1] because indexing a const JSON array past its end is
// undefined.
bool ReadPair(const nlohmann::json& v, Vec2& out, std::string& failure) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        failure = "expected [x, y], got " + v.dump();
        return false;
    }
    out = Vec2(v[0].get<float>(), v[1].get<float>());
    return true;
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
    // Checked first, so an unknown name leaves the scripted source as it was.
    if (!FindAxisOrReport(axis)) return false;
    Scripted().SetAxis(axis, value);
    return true;
}

// Uses deltas rather than SetAxis, whose value would stay and keep the view turning in later
// frames.
void ScriptedInput::AddLook(float dx, float dy) {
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

// The down is queued first, because an up with no down before it would not make a tap.
void ScriptedInput::Tap(Vec2 position, int id) {
    PointerDown(id, position);
    PointerUp(id, position);
}

// Acts on the scripted source and queues no pointer event, so a pointer put down earlier still
// needs its own PointerUp.
void ScriptedInput::ReleaseAll() {
    Scripted().ReleaseHeld();
}

// The first name found in the order below decides the step and the rest are ignored: {"hold": 5,
// "press": 6} only holds 5. A false result has two meanings: with `handled` true the step is
// malformed, with `handled` false it is not an input step and `failure` is left alone.
bool ScriptedInput::RunStep(const nlohmann::json& step, bool& handled, std::string& failure) {
    handled = true;
    int code = 0;
    Vec2 pair{0.f};
    if (step.contains("hold")) {
        if (!ReadInt(step["hold"], code, failure)) return false;
        HoldKey(code, true);
    } else if (step.contains("release")) {
        if (!ReadInt(step["release"], code, failure)) return false;
        HoldKey(code, false);
    } else if (step.contains("press")) {
        if (!ReadInt(step["press"], code, failure)) return false;
        PressKey(code);
    } else if (step.contains("mouse")) {
        if (!ReadInt(step["mouse"], code, failure)) return false;
        PressMouse(code);
    } else if (step.contains("holdMouse")) {
        if (!ReadInt(step["holdMouse"], code, failure)) return false;
        HoldMouse(code, true);
    } else if (step.contains("releaseMouse")) {
        if (!ReadInt(step["releaseMouse"], code, failure)) return false;
        HoldMouse(code, false);
    } else if (step.contains("axis")) {
        // "value" must be known to exist before it is read, since operator[] on a const JSON
        // object needs the key to be there.
        if (!step["axis"].is_string() || !step.contains("value") || !step["value"].is_number()) {
            failure = "an axis step needs \"axis\": name and \"value\": number";
            return false;
        }
        std::string axis = step["axis"].get<std::string>();
        if (!SetAxis(axis, step["value"].get<float>())) {
            failure = "no axis named '" + axis + "'";
            return false;
        }
    } else if (step.contains("look")) {
        if (!ReadPair(step["look"], pair, failure)) return false;
        AddLook(pair.x, pair.y);
    } else if (step.contains("scroll")) {
        if (!step["scroll"].is_number()) {
            failure = "expected a number for scroll";
            return false;
        }
        Scroll(step["scroll"].get<float>());
    } else if (step.contains("tap")) {
        if (!ReadPair(step["tap"], pair, failure)) return false;
        // Taps with the default id 0, which is a touch id, not the mouse's -1.
        Tap(pair);
    } else {
        handled = false;
        return false;
    }
    return true;
}

}  // namespace engine
