// Steps that run frames, check expectations, change the game's state or take screenshots.
#include "app/ScenarioSteps.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/ScenarioTarget.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace app {

using json = nlohmann::json;
using namespace engine;

namespace {

// Whole frames for a span of seconds (a partial frame counts as one).
long FramesFor(double seconds, float dt) {
    // The small subtraction keeps a quotient that rounding left up to a millionth above a whole
    // number from costing an extra frame. With dt 0.25, 1 second gives 4 frames, 1.1 seconds gives
    // 4.4 and so 5, and 0 seconds gives none.
    return static_cast<long>(std::ceil(seconds / dt - 1e-6));
}

bool Wait(const json& value, const json&, ScenarioRun& run, std::string&) {
    for (long i = 0, n = FramesFor(value.get<double>(), run.dt); i < n; ++i) run.frame();
    return true;
}

// Counts frames directly, so the game time covered depends on dt: 10 frames at dt 0.5 are 5
// seconds.
bool Frames(const json& value, const json&, ScenarioRun& run, std::string&) {
    for (long i = 0, n = value.get<long>(); i < n; ++i) run.frame();
    return true;
}

// Wall-clock time with no frame run, so that outside work (HTTP transfers) can finish
// while game time stands still.
bool Sleep(const json& value, const json&, ScenarioRun&, std::string&) {
    std::this_thread::sleep_for(std::chrono::duration<double>(value.get<double>()));
    return true;
}

// The step's value is itself a whole expectation object. No frame is run, so it sees the state the
// previous step left.
bool Expect(const json& value, const json&, ScenarioRun& run, std::string& failure) {
    return CheckExpectation(value, run, failure);
}

// Checks before each frame, so an expectation that already holds passes without running one.
// "within" is in seconds, sits beside "until" in the step and defaults to 5.
bool Until(const json& value, const json& step, ScenarioRun& run, std::string& failure) {
    long frames = static_cast<long>(std::ceil(step.value("within", 5.0) / run.dt));
    for (long i = 0; i <= frames; ++i) {
        // Messages from these tries are dropped, as a miss here only means waiting longer. The
        // check after the loop fills `failure` with the state at the end.
        std::string ignored;
        if (CheckExpectation(value, run, ignored)) return true;
        run.frame();
    }
    return CheckExpectation(value, run, failure);
}

bool Set(const json& value, const json&, ScenarioRun&, std::string& failure) {
    Component* c = FindTargetComponent(value, failure);
    // A component is found only when `value` is an object with a usable "object" name, so the
    // keyed reads below can rely on that. value() would throw on any other JSON type.
    if (!c) return false;
    std::string field = value.value("field", "");
    const FieldInfo* f = c->typeInfo()->FindField(field);
    if (!f) {
        failure = "no field '" + field + "'";
        return false;
    }
    ReadContext ctx;
    // A missing "value" reaches the field's reader as JSON null, and the reader decides whether to
    // take it. Its reason for refusing comes back in ctx.error.
    if (!f->read(c, value.contains("value") ? value["value"] : json(), ctx)) {
        failure = ctx.error;
        return false;
    }
    return true;
}

bool Call(const json& value, const json&, ScenarioRun&, std::string& failure) {
    Component* c = FindTargetComponent(value, failure);
    if (!c) return false;
    std::string method = value.value("method", "");
    const MethodInfo* m = c->typeInfo()->FindMethod(method);
    // A method that takes an object is refused under the same message as an unknown one, because a
    // step can pass only constants.
    if (!m || m->arg == ArgKind::Object) {
        failure = "no method '" + method + "' to call with a constant argument or none";
        return false;
    }
    MethodArg arg;
    ReadContext ctx;
    if (!ReadMethodArg(value.contains("arg") ? value["arg"] : json(), *m, arg, ctx)) {
        failure = ctx.error;
        return false;
    }
    if (!m->Call(c, arg)) {
        failure = c->typeInfo()->name + " refused the call to '" + method + "'";
        return false;
    }
    return true;
}

// Forgets the sounds played so far, so that a "sounds" expectation counts from here.
bool ClearSounds(const json&, const json&, ScenarioRun&, std::string& failure) {
    NullAudioBackend* device = Audio::Get().nullBackend();
    if (!device) {
        failure = "sounds are only logged on the null audio device";
        return false;
    }
    device->ClearPlays();
    return true;
}

bool SetTimeScale(const json& value, const json&, ScenarioRun&, std::string&) {
    Time::SetTimeScale(value.get<float>());
    return true;
}

// Fills `out` as it goes, so [1, 2, "x"] fails with the first two components already written.
// Callers must not use `out` after a false return.
bool ReadVec3(const json& v, Vec3& out, std::string& failure) {
    if (!v.is_array() || v.size() != 3) {
        failure = "expected [x, y, z], got " + v.dump();
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
            failure = "expected [x, y, z], got " + v.dump();
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

// Reads position and rotation in full before moving anything, so a bad rotation leaves the object
// where it was. "position" is required; without "rotation" the object keeps the one it has.
bool Place(const json& value, const json&, ScenarioRun&, std::string& failure) {
    GameObject* o = FindTargetObject(value.contains("object") ? value["object"] : json(), failure);
    if (!o) return false;
    Vec3 position{0.f}, rotation{0.f};
    if (!ReadVec3(value.contains("position") ? value["position"] : json(), position, failure))
        return false;
    if (value.contains("rotation") && !ReadVec3(value["rotation"], rotation, failure)) return false;
    o->transform().SetPosition(position);
    if (value.contains("rotation")) o->transform().SetRotation(math::FromEuler(rotation));
    return true;
}

bool LogLine(const json& value, const json&, ScenarioRun&, std::string& failure) {
    if (!value.is_string()) {
        failure = "expected a text to log";
        return false;
    }
    Log::Info("scenario: " + value.get<std::string>());
    return true;
}

bool Screenshot(const json& value, const json&, ScenarioRun& run, std::string& failure) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        failure = "expected a file name for the screenshot";
        return false;
    }
    std::string file = value.get<std::string>();
    // A host without a screenshot call, such as a headless run, passes this step, so one scenario
    // can run with or without a display.
    if (!run.screenshot) {
        Log::Info("scenario: no screenshot " + file + " in a run that draws nothing");
        return true;
    }
    // The callback that main supplies runs a whole frame and saves its picture, so this step also
    // moves the game on by one frame.
    if (!run.screenshot(file)) {
        failure = "could not write the screenshot " + file;
        return false;
    }
    return true;
}

const StepKind kCoreSteps[] = {
    {"wait", Wait},     {"frames", Frames},
    {"expect", Expect}, {"until", Until},
    {"set", Set},       {"call", Call},
    {"place", Place},   {"timeScale", SetTimeScale},
    {"log", LogLine},   {"screenshot", Screenshot},
    {"sleep", Sleep},   {"clearSounds", ClearSounds},
};

// Finds the single entry whose key `spec` contains. The scan goes on after a match, because only a
// full pass shows a second kind: {"wait": 1, "tap": [0, 0]} is refused with both keys named. Keys
// in neither table are passed over, which lets modifiers such as "within" sit in the step.
template <typename Kind>
const Kind* FindKind(std::span<const Kind> table, std::span<const Kind> more, const json& spec,
                     const char* what, std::string& failure) {
    if (!spec.is_object()) {
        failure = std::string("a ") + what + " is a JSON object";
        return nullptr;
    }
    const Kind* found = nullptr;
    for (auto part : {table, more})
        for (const Kind& kind : part) {
            if (!spec.contains(kind.key)) continue;
            if (found) {
                failure = std::string("a ") + what + " has one kind, this one has \"" +
                          std::string(found->key) + "\" and \"" + std::string(kind.key) + "\"";
                return nullptr;
            }
            found = &kind;
        }
    if (!found) failure = std::string("unknown ") + what;
    return found;
}

}  // namespace

std::span<const StepKind> CoreStepKinds() {
    return kCoreSteps;
}

const StepKind* FindStepKind(const json& step, std::string& failure) {
    return FindKind(CoreStepKinds(), InputStepKinds(), step, "step", failure);
}

// Expectations have one table, so the second span is empty.
const ExpectKind* FindExpectKind(const json& expect, std::string& failure) {
    return FindKind(ExpectKinds(), std::span<const ExpectKind>(), expect, "expectation", failure);
}

// When no single kind is found, the && stops before `kind` is used, and `failure` already holds
// the reason. Otherwise expect[kind->key] is sure to exist, since that key is how the kind was
// found. The handler also gets the whole object, for its other keys.
bool CheckExpectation(const json& expect, const ScenarioRun& run, std::string& failure) {
    const ExpectKind* kind = FindExpectKind(expect, failure);
    return kind && kind->check(expect[kind->key], expect, run, failure);
}

}  // namespace app
