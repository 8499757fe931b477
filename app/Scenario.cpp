/*
 * Plays a JSON script against the running game. Load reads the document, starts the log capture
 * and writes the script's preferences; Run then hands the steps in order to RunStep, which changes
 * the game, advances it through the caller's frame callback, or asks Check to compare its state. A
 * step or expectation is recognised by the keys it contains, tested in a fixed order, so the first
 * match wins. Steps that match nothing here go to RunInputStep. Objects are looked up again by
 * path whenever they are needed, so no pointer is kept across a scene change. Load must have
 * succeeded before Run is called.
 */
#include "app/Scenario.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace app {

using json = nlohmann::json;
using namespace engine;

namespace {

// Shared by "set", "call" and field expectations. An unknown type name and a component missing
// from the object end in the same message, because both leave c null.
Component* FindComponent(const json& spec, std::string& failure) {
    std::string path = spec.value("object", "");
    std::string type = spec.value("component", "");
    GameObject* o = SceneManager::FindObject(path);
    if (!o) {
        failure = "no object '" + path + "'";
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Find(type);
    Component* c = info ? o->GetComponent(*info) : nullptr;
    if (!c) failure = "object '" + path + "' has no component '" + type + "'";
    return c;
}

// Numbers are compared as doubles, so 5 matches 5.0, and the extra 1e-6 absorbs float rounding
// even at tolerance 0: a float field holding 0.1 differs from the JSON 0.1 by about 1.5e-9. Arrays
// of equal length are compared element by element with the same tolerance. Everything else,
// including arrays of different lengths, needs exact equality.
bool JsonEqual(const json& actual, const json& expected, double tolerance) {
    if (actual.is_number() && expected.is_number())
        return std::fabs(actual.get<double>() - expected.get<double>()) <= tolerance + 1e-6;
    if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
        for (size_t i = 0; i < actual.size(); ++i)
            if (!JsonEqual(actual[i], expected[i], tolerance)) return false;
        return true;
    }
    return actual == expected;
}

// One capture for the whole program, shared by Load, which replaces it, and Check, which searches
// it. It is null until the first Load gets that far, so readers must test it.
std::unique_ptr<LogCapture>& RunLog() {
    static std::unique_ptr<LogCapture> capture;
    return capture;
}

}  // namespace

bool Scenario::Load(const std::string& file, std::string& error) {
    file_ = file;
    if (!ReadJsonFile(file, doc_, error)) return false;
    if (!doc_.is_object() || !doc_.contains("steps") || !doc_["steps"].is_array()) {
        error = file + ": a scenario needs a \"steps\" list";
        return false;
    }
    // Started before the preferences are written and before main loads the scene, so expectations
    // can also match lines logged while the scene starts.
    RunLog() = std::make_unique<LogCapture>();
    if (doc_.contains("prefs") && doc_["prefs"].is_object())
        for (auto& [key, value] : doc_["prefs"].items()) {
            // The integer test must come first because is_number also holds for integers: 2 is
            // stored as an int, 2.0 as a float. Null removes the key, and booleans, lists and
            // objects are passed over.
            if (value.is_number_integer())
                Preferences::SetInt(key, value.get<int>());
            else if (value.is_number())
                Preferences::SetFloat(key, value.get<float>());
            else if (value.is_string())
                Preferences::SetString(key, value.get<std::string>());
            else if (value.is_null())
                Preferences::DeleteKey(key);
        }
    return true;
}

// Empty when the script names no scene; StartScene in main then falls back to the build's list.
std::string Scenario::scene() const {
    return doc_.value("scene", "");
}
// Besides being the script's frame length, this converts the seconds of "wait" and "within" into
// frame counts, so it must not be zero.
float Scenario::dt() const {
    return doc_.value("dt", 1.f / 60.f);
}

// A failed "expect" or "until" is counted and the script goes on, so one run can report several
// wrong expectations; another kind of step that fails ends the run. Both add to failures: a passed
// expect, a failed expect and then a failed "set" give 2 expectations and 2 failures. Step numbers
// in messages start at 1.
ScenarioResult Scenario::Run(const std::function<void()>& frame) {
    ScenarioResult result;
    int index = 0;
    for (const json& step : doc_["steps"]) {
        ++index;
        std::string failure;
        bool isExpect = step.contains("expect") || step.contains("until");
        if (isExpect) ++result.expectations;
        if (!RunStep(step, frame, failure)) {
            ++result.failures;
            result.ok = false;
            std::cerr << file_ << ": step " << index << " " << step.dump() << " failed: " << failure
                      << std::endl;
            if (!isExpect) break;  // the rest of the script would not mean anything
        }
    }
    return result;
}

bool Scenario::RunStep(const json& step, const std::function<void()>& frame, std::string& failure) {
    if (step.contains("wait")) {
        double seconds = step["wait"].get<double>();
        // Rounds up, so part of a frame costs a whole one. The small subtraction keeps float error
        // from adding a frame: 0.1 s at a dt of 0.01 divides to about 10.0000002, which would
        // otherwise become 11 frames and not 10.
        int frames = static_cast<int>(std::ceil(seconds / dt() - 1e-6));
        for (int i = 0; i < frames; ++i) frame();
        return true;
    }
    if (step.contains("frames")) {
        for (int i = 0; i < step["frames"].get<int>(); ++i) frame();
        return true;
    }
    if (step.contains("expect")) return Check(step["expect"], failure);
    if (step.contains("until")) {
        double within = step.value("within", 5.0);
        int frames = static_cast<int>(std::ceil(within / dt()));
        // The condition is tested before the frame runs, so one that already holds costs no frame.
        // With the default 5 s at 1/60 s, frames is 300 and the loop makes up to 301 checks, each
        // followed by a frame if it fails. Their messages are dropped; the check after the loop
        // supplies the one that is reported.
        for (int i = 0; i <= frames; ++i) {
            std::string ignored;
            if (Check(step["until"], ignored)) return true;
            frame();
        }
        return Check(step["until"], failure);
    }
    if (step.contains("set")) {
        const json& s = step["set"];
        Component* c = FindComponent(s, failure);
        if (!c) return false;
        const FieldInfo* f = c->typeInfo()->FindField(s.value("field", ""));
        if (!f) {
            failure = "no field '" + s.value("field", "") + "'";
            return false;
        }
        ReadContext ctx;
        // A value the field does not accept fails the step, with the reader's own explanation as
        // the message.
        if (!f->read(c, s["value"], ctx)) {
            failure = ctx.error;
            return false;
        }
        return true;
    }
    if (step.contains("call")) {
        const json& s = step["call"];
        Component* c = FindComponent(s, failure);
        if (!c) return false;
        const MethodInfo* m = c->typeInfo()->FindMethod(s.value("method", ""));
        // A step has no way to supply an argument, so a method that takes one is refused with the
        // same message as a method that does not exist.
        if (!m || m->arg != ArgKind::None) {
            failure = "no method '" + s.value("method", "") + "' without arguments";
            return false;
        }
        m->Call(c, MethodArg{});
        return true;
    }
    if (step.contains("timeScale")) {
        Time::SetTimeScale(step["timeScale"].get<float>());
        return true;
    }
    if (step.contains("place")) {
        const json& s = step["place"];
        GameObject* o = SceneManager::FindObject(s.value("object", ""));
        if (!o) {
            failure = "no object '" + s.value("object", "") + "'";
            return false;
        }
        // The position needs three numbers; at() throws if the list is shorter. The rotation is
        // optional, and without it the object's rotation is not touched.
        const json& p = s["position"];
        o->transform().SetPosition(
            Vec3(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()));
        if (s.contains("rotation")) {
            const json& r = s["rotation"];
            o->transform().SetRotation(math::FromEuler(
                Vec3(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>())));
        }
        return true;
    }
    if (step.contains("log")) {
        Log::Info("scenario: " + step["log"].get<std::string>());
        return true;
    }
    // Two results are needed here: handled tells whether the input layer knows the step at all,
    // and ok whether a known step worked. An unhandled step fails whatever ok says.
    bool handled = false;
    bool ok = RunInputStep(step, handled, failure);
    if (!handled) {
        failure = "unsupported step";
        return false;
    }
    return ok;
}

// Returns true when the expectation holds, otherwise false with the actual state in failure. The
// order of the tests matters: "pref" must come before "exists", because {"pref": "Level",
// "exists": true} contains both keys and there "exists" is a boolean, not an object path.
bool Scenario::Check(const json& e, std::string& failure) {
    if (e.contains("log")) {
        std::string text = e["log"].get<std::string>();
        // The capture runs from Load onwards and is not cleared between steps, so a line from an
        // earlier step also counts. With "present": false the expectation fails if such a line has
        // been logged.
        bool present = RunLog() && RunLog()->Contains(text);
        bool wanted = e.value("present", true);
        if (present != wanted) {
            failure = wanted ? "no log line contains \"" + text + "\""
                             : "a log line contains \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (e.contains("scene")) {
        Scene* s = SceneManager::GetActiveScene();
        std::string actual = s ? s->name() : "";
        if (actual != e["scene"].get<std::string>()) {
            failure = "the loaded scene is \"" + actual + "\"";
            return false;
        }
        return true;
    }
    if (e.contains("pref")) {
        std::string key = e["pref"].get<std::string>();
        if (e.contains("exists")) {
            if (Preferences::HasKey(key) != e["exists"].get<bool>()) {
                failure = "preference \"" + key + "\" existence differs";
                return false;
            }
            return true;
        }
        // Zero is both the fallback handed to GetInt and the default for "equals", so a script
        // should use "exists" to tell a missing key from a stored 0.
        int actual = Preferences::GetInt(key, 0);
        if (actual != e.value("equals", 0)) {
            failure = "preference \"" + key + "\" is " + std::to_string(actual);
            return false;
        }
        return true;
    }
    if (e.contains("timeScale")) {
        if (std::fabs(Time::timeScale() - e["timeScale"].get<float>()) > 1e-6f) {
            failure = "time scale is " + std::to_string(Time::timeScale());
            return false;
        }
        return true;
    }
    if (e.contains("active")) {
        std::string path = e["active"].get<std::string>();
        GameObject* o = SceneManager::FindObject(path);
        // A missing object counts as not active, so "equals": false passes for it too; just the
        // failure text tells the two apart.
        bool actual = o && o->activeInHierarchy();
        if (actual != e.value("equals", true)) {
            failure = "'" + path + "' is " + (o ? (actual ? "active" : "inactive") : "missing");
            return false;
        }
        return true;
    }
    if (e.contains("exists")) {
        std::string path = e["exists"].get<std::string>();
        bool actual = SceneManager::FindObject(path) != nullptr;
        if (actual != e.value("equals", true)) {
            failure = "'" + path + (actual ? "' exists" : "' does not exist");
            return false;
        }
        return true;
    }
    if (e.contains("position") || e.contains("scale")) {
        bool isScale = e.contains("scale");
        std::string path = e[isScale ? "scale" : "position"].get<std::string>();
        GameObject* o = SceneManager::FindObject(path);
        if (!o) {
            failure = "no object '" + path + "'";
            return false;
        }
        Vec3 actual = isScale ? o->transform().localScale() : o->transform().position();
        json actualJson = {actual.x, actual.y, actual.z};
        double tolerance = e.value("tolerance", 0.01);
        if (e.contains("near")) {
            // The target is either a list of coordinates or the path of another object, whose
            // current position is then used. The tolerance applies per axis and not to the
            // distance: at 0.5, an offset of 0.4 on all three axes passes although the points are
            // about 0.69 apart.
            json target = e["near"];
            if (target.is_string()) {
                GameObject* other = SceneManager::FindObject(target.get<std::string>());
                if (!other) {
                    failure = "no object '" + target.get<std::string>() + "'";
                    return false;
                }
                Vec3 p = other->transform().position();
                target = {p.x, p.y, p.z};
            }
            if (!JsonEqual(actualJson, target, tolerance)) {
                failure = std::string(isScale ? "scale" : "position") + " is " + actualJson.dump();
                return false;
            }
        }
        static const char* kAxes[] = {"x", "y", "z"};
        // Builds the keys xAbove, xBelow and so on up to zBelow. Bounds are strict and add to
        // "near", so {"position": "Player", "yAbove": 0.5, "yBelow": 2} fails at exactly 0.5.
        // Writing the tests as !(a > b) makes a NaN coordinate fail.
        for (int i = 0; i < 3; ++i) {
            std::string above = std::string(kAxes[i]) + "Above";
            std::string below = std::string(kAxes[i]) + "Below";
            if ((e.contains(above) && !(actual[i] > e[above].get<float>())) ||
                (e.contains(below) && !(actual[i] < e[below].get<float>()))) {
                failure = std::string(isScale ? "scale" : "position") + " is " + actualJson.dump();
                return false;
            }
        }
        return true;
    }
    if (e.contains("field")) {
        Component* c = FindComponent(e, failure);
        if (!c) return false;
        const FieldInfo* f = c->typeInfo()->FindField(e["field"].get<std::string>());
        if (!f) {
            failure = "no field '" + e["field"].get<std::string>() + "'";
            return false;
        }
        WriteContext w;
        // The field is turned into JSON so that it can be compared in the form the script uses.
        // The conditions below are optional and must all hold when given; with none, the check
        // passes once the field is found.
        json actual = f->write(c, w);
        double tolerance = e.value("tolerance", 0.0);
        if (e.contains("equals") && !JsonEqual(actual, e["equals"], tolerance)) {
            failure = "field is " + actual.dump();
            return false;
        }
        if (e.contains("contains")) {
            // A field that is not a string is searched as JSON text, so a list holding 1 and 2 is
            // searched as "[1,2]".
            std::string text = actual.is_string() ? actual.get<std::string>() : actual.dump();
            if (text.find(e["contains"].get<std::string>()) == std::string::npos) {
                failure = "field is " + actual.dump();
                return false;
            }
        }
        // The type test comes first because get<double> throws on a value that is not a number;
        // such a field simply fails the bound.
        if (e.contains("below") &&
            !(actual.is_number() && actual.get<double>() < e["below"].get<double>())) {
            failure = "field is " + actual.dump();
            return false;
        }
        if (e.contains("above") &&
            !(actual.is_number() && actual.get<double>() > e["above"].get<double>())) {
            failure = "field is " + actual.dump();
            return false;
        }
        return true;
    }
    failure = "unknown expectation";
    return false;
}

}  // namespace app
