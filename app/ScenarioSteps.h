// The tables behind the scenario runner: one handler per step kind and per expectation
// kind, found by the step's key. Scenario.h lists what each one reads.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"

namespace engine {
class LogCapture;
}

namespace app {

// What steps act on while a scenario runs: the program's frame and screenshot calls and
// the log of the run.
struct ScenarioRun : ScenarioHost {
    const engine::LogCapture* log = nullptr;
};

// `value` is the step's value under its kind's key; `step` the whole step (for modifiers).
using StepHandler = bool (*)(const nlohmann::json& value, const nlohmann::json& step,
                             ScenarioRun& run, std::string& failure);
struct StepKind {
    std::string_view key;
    StepHandler run;
};

using ExpectHandler = bool (*)(const nlohmann::json& value, const nlohmann::json& expect,
                               const ScenarioRun& run, std::string& failure);
struct ExpectKind {
    std::string_view key;
    ExpectHandler check;
};

std::span<const StepKind> CoreStepKinds();
// Input steps present input through the scripted source and UI clicks, as a player would.
std::span<const StepKind> InputStepKinds();
std::span<const ExpectKind> ExpectKinds();

// The kind of a step or expectation: the one table key it carries. Null, with `failure`,
// when it carries none or several.
const StepKind* FindStepKind(const nlohmann::json& step, std::string& failure);
const ExpectKind* FindExpectKind(const nlohmann::json& expect, std::string& failure);

// Runs one expectation against the game as it is now.
bool CheckExpectation(const nlohmann::json& expect, const ScenarioRun& run, std::string& failure);

}  // namespace app
