/*
 * Loads a scripted playthrough from JSON, checks it as a whole, and then runs its steps in order
 * against the callbacks of a host. Load has to succeed first, because the accessors and Run read
 * the document it keeps and rely on the shape it checked. Load also stores the preferences and
 * starts a log capture that Run hands to the steps, so lines logged between the two calls count. A
 * failed expectation is reported and the run goes on, while any other failed step ends it.
 */
#include "app/Scenario.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "app/ScenarioSteps.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace app {

using json = nlohmann::json;
using namespace engine;

namespace {

// Upper bounds, all inclusive. The seconds are printed as whole numbers by CheckSeconds, so a
// fractional bound would be misquoted in its message.
constexpr double kMaxDt = 1.0;
constexpr double kMaxSeconds = 3600.0;
constexpr double kMaxSleep = 10.0;
constexpr long kMaxFrames = 1000000;

// The deepest nesting in `doc`, walked without recursion so that any depth is safe.
int Depth(const json& doc) {
    int deepest = 0;
    // The document itself is level 1, so {"steps": []} has a depth of 2.
    std::vector<std::pair<const json*, int>> open{{&doc, 1}};
    while (!open.empty()) {
        // Copies the pair, since pop_back destroys the entry it came from.
        auto [value, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        // One level too many settles the answer, so the result is never more than kMaxDepth + 1,
        // whatever the true depth.
        if (deepest > Scenario::kMaxDepth) break;
        if (value->is_structured())
            for (const json& child : *value) open.push_back({&child, depth + 1});
    }
    return deepest;
}

// A value as a message quotes it: its JSON text, cut short when long.
std::string Shown(const json& v, size_t most = 40) {
    // dump recurses into nested values, so a document must pass the Depth test before any part of
    // it is quoted.
    std::string text = v.dump();
    return text.size() > most ? text.substr(0, most) + "..." : text;
}

// Seconds above 0 and at most `most`.
bool CheckSeconds(const json& v, const char* name, double most, std::string& error) {
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0 &&
        v.get<double>() <= most)
        return true;
    error = std::string("\"") + name + "\" needs seconds above 0 and at most " +
            std::to_string(static_cast<long>(most)) + ", got " + Shown(v);
    return false;
}

// Checks what can be judged without a running game. Kinds not named below pass once their key is
// recognized, and their values are first used when the step runs.
bool CheckStep(const json& step, std::string& error) {
    const StepKind* kind = FindStepKind(step, error);
    if (!kind) return false;
    const json& value = step[kind->key];
    std::string key(kind->key);
    if (key == "wait") return CheckSeconds(value, "wait", kMaxSeconds, error);
    if (key == "sleep") return CheckSeconds(value, "sleep", kMaxSleep, error);
    if (key == "frames") {
        // Only JSON integers count: 5 is accepted, 5.0 is refused.
        if (value.is_number_integer() && value.get<long long>() >= 1 &&
            value.get<long long>() <= kMaxFrames)
            return true;
        error = "\"frames\" needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                ", got " + Shown(value);
        return false;
    }
    if (key == "timeScale") {
        if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 100)
            return true;
        error = "\"timeScale\" needs a number from 0 to 100, got " + Shown(value);
        return false;
    }
    // "within" is optional and checked only when present; the expectation itself is then checked
    // by the line shared with "expect".
    if (key == "until" && step.contains("within") &&
        !CheckSeconds(step["within"], "within", kMaxSeconds, error))
        return false;
    if (key == "expect" || key == "until") return FindExpectKind(value, error) != nullptr;
    return true;
}

// The JSON type chooses the setter: 2 is stored as an int, 2.0 as a float, null deletes the key.
// True, false, lists and objects are refused.
bool StorePref(const std::string& key, const json& value, std::string& error) {
    if (value.is_number_integer()) {
        if (value.get<long long>() < std::numeric_limits<int>::min() ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
            error = "\"prefs\": \"" + key + "\" needs a whole number within 32 bits, got " +
                    Shown(value);
            return false;
        }
        Preferences::SetInt(key, value.get<int>());
    } else if (value.is_number()) {
        // Tested as a float, the type that is stored: 1e39 is finite as a double but not as a
        // float.
        if (!std::isfinite(value.get<float>())) {
            error = "\"prefs\": \"" + key + "\" needs a finite number, got " + Shown(value);
            return false;
        }
        Preferences::SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
        Preferences::SetString(key, value.get<std::string>());
    } else if (value.is_null()) {
        Preferences::DeleteKey(key);
    } else {
        error = "\"prefs\": \"" + key + "\" needs a number, a text or null, got " + Shown(value);
        return false;
    }
    return true;
}

bool CheckDocument(const json& doc, std::string& error) {
    // Comes first because the later checks quote values through the recursive dump.
    if (Depth(doc) > Scenario::kMaxDepth) {
        error = "nested deeper than " + std::to_string(Scenario::kMaxDepth) + " levels";
        return false;
    }
    // The order matters: operator[] on a const object needs the key to exist, so contains has to
    // be asked before it. An empty list passes and makes a run without failures.
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
        error = "a scenario needs a \"steps\" list";
        return false;
    }
    if (doc.contains("scene") && !doc["scene"].is_string()) {
        error = "\"scene\" needs a scene name or file";
        return false;
    }
    if (doc.contains("dt") && !CheckSeconds(doc["dt"], "dt", kMaxDt, error)) return false;
    if (doc.contains("prefs") && !doc["prefs"].is_object()) {
        error = "\"prefs\" needs an object of keys and values";
        return false;
    }
    // Counted from 1, as in Run, so both name the same step by the same number.
    int index = 0;
    for (const json& step : doc["steps"]) {
        ++index;
        if (!CheckStep(step, error)) {
            error = "step " + std::to_string(index) + ": " + error;
            return false;
        }
    }
    return true;
}

// A step whose values the game cannot take (a type the engine throws on) fails like any
// other step instead of ending the program.
bool RunGuarded(const StepKind& kind, const json& step, ScenarioRun& run, std::string& failure) {
    try {
        return kind.run(step[kind.key], step, run, failure);
    } catch (const std::exception& e) {
        // The exception's text becomes the failure, so a throw inside an expectation is counted
        // like a mismatch and the run continues.
        failure = e.what();
        return false;
    }
}

// One capture for the whole process, empty until a Load succeeds. It is replaced by the next
// successful Load, so a pointer taken from it is good only until then.
std::unique_ptr<LogCapture>& RunLog() {
    static std::unique_ptr<LogCapture> capture;
    return capture;
}

}  // namespace

bool Scenario::Load(const std::string& file, std::string& error) {
    file_ = file;
    std::error_code ec;
    // The error_code form does not throw; a path that does not exist gives false and goes on to
    // ReadJsonFile.
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": is a folder, not a scenario file";
        return false;
    }
    if (!ReadJsonFile(file, doc_, error)) return false;
    if (!CheckDocument(doc_, error)) {
        error = file + ": " + error;
        return false;
    }
    if (doc_.contains("prefs"))
        for (auto& [key, value] : doc_["prefs"].items())
            if (!StorePref(key, value, error)) {
                error = file + ": " + error;
                return false;
            }
    // Expectations on the log see every line from here on, the scene's loading included.
    RunLog() = std::make_unique<LogCapture>();
    return true;
}

std::string Scenario::scene() const {
    // value throws on a document that is not an object, which includes the null one before Load.
    return doc_.value("scene", "");
}

float Scenario::dt() const {
    return doc_.value("dt", 1.f / 60.f);
}

ScenarioResult Scenario::Run(const ScenarioHost& host) {
    ScenarioRun run;
    // Assigns only the host part of the run; what ScenarioRun adds keeps its initial state.
    static_cast<ScenarioHost&>(run) = host;
    run.log = RunLog().get();
    ScenarioResult result;
    int index = 0;
    for (const json& step : doc_["steps"]) {
        ++index;
        std::string failure;
        const StepKind* kind = FindStepKind(step, failure);
        // Expectations are counted before they run, so failed ones are included. With one failed
        // "expect", a "set" that works and one passed "expect", the result has 2 expectations, 1
        // failure and ok false.
        bool isExpect = kind && (kind->key == "expect" || kind->key == "until");
        if (isExpect) ++result.expectations;
        if (!kind || !RunGuarded(*kind, step, run, failure)) {
            ++result.failures;
            result.ok = false;
            std::cerr << file_ << ": step " << index << " " << Shown(step, 240)
                      << " failed: " << failure << std::endl;
            if (!isExpect) break;
        }
    }
    return result;
}

}  // namespace app
