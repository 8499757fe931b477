/*
 * Checks how controller JSON becomes an AnimatorController, and which message comes back when it
 * is refused. One test reads a full controller field by field. A table of broken controllers then
 * runs through a single parameterised test, which looks for the file name at the start of the
 * message and a given fragment anywhere in it. The broken texts share one set of parameters, put
 * around their states by a helper.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "engine/animation/AnimatorControllerParser.h"

using namespace engine;
using namespace engine::testing;
using nlohmann::json;

namespace {

TEST(ControllerParser, ReadsEveryPartOfAController) {
    auto c = ParseOrFail(R"({
      "parameters": [{"name": "Speed", "type": "float", "default": 0.25},
                     {"name": "Idle", "type": "bool", "default": true},
                     {"name": "Attack", "type": "trigger"}],
      "defaultState": "Walk",
      "states": [
        {"name": "Idle"},
        {"name": "Walk", "length": 2, "loop": true, "speed": 1.5,
         "behaviours": [{"type": "JournalBehaviour", "label": "w"}],
         "events": [{"time": 0.75, "function": "Late"}, {"seconds": 0.5, "function": "Early",
                                                         "int": 2, "float": 0.5, "string": "s"}],
         "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1, "offset": 0.2,
                          "conditions": [{"parameter": "Speed", "mode": "less",
                                          "threshold": 0.1}]}]}],
      "anyStateTransitions": [{"to": "Walk", "canTransitionToSelf": true,
                               "conditions": [{"parameter": "Attack", "mode": "trigger"}]}]})");
    // The checks below read through c, so a failed parse has to end the test here.
    ASSERT_TRUE(c);
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 0.25f);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Trigger);
    // State names are resolved to positions in the states array: "Walk" is listed second and
    // becomes 1, and the transition to "Idle" becomes 0.
    EXPECT_EQ(c->defaultState, 1);
    const AnimatorState& walk = c->states[1];
    EXPECT_FLOAT_EQ(walk.length, 2.f);
    EXPECT_TRUE(walk.loop);
    EXPECT_FLOAT_EQ(walk.speed, 1.5f);
    ASSERT_EQ(walk.events.size(), 2u);
    EXPECT_EQ(walk.events[0].function, "Early");  // sorted by time; seconds made normalised
    // 0.5 s divided by the length of 2 gives 0.25. The state's speed of 1.5 plays no part in this.
    // Early therefore sorts before Late at 0.75, although the file lists it second.
    EXPECT_FLOAT_EQ(walk.events[0].normalizedTime, 0.25f);
    EXPECT_EQ(walk.events[0].intParameter, 2);
    EXPECT_EQ(walk.events[0].stringParameter, "s");
    ASSERT_EQ(walk.behaviours.size(), 1u);
    EXPECT_EQ(walk.behaviours[0].type, "JournalBehaviour");
    ASSERT_EQ(walk.transitions.size(), 1u);
    const AnimatorTransition& t = walk.transitions[0];
    EXPECT_EQ(t.to, 0);
    // Whether an exit time was given is kept apart from its value, so a transition without one can
    // be told from one with a number.
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.9f);
    EXPECT_FLOAT_EQ(t.offset, 0.2f);
    ASSERT_EQ(t.conditions.size(), 1u);
    EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::Less);
    ASSERT_EQ(c->anyStateTransitions.size(), 1u);
    EXPECT_TRUE(c->anyStateTransitions[0].canTransitionToSelf);
}

// One row of the error table. The pointers are not owned, so the texts they point to must live
// until the tests have run. The error is a fragment of the expected message, not the whole of it.
struct BadController {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* json;
    const char* error;
};

class ControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerErrors, NameTheFileAndThePlace) {
    std::string error;
    // json::parse throws on malformed text, so a row has to be valid JSON and wrong only as a
    // controller.
    auto c = ParseAnimatorController(json::parse(GetParam().json), "animators/m.json", error);
    EXPECT_FALSE(c);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the file name.
    EXPECT_EQ(error.rfind("animators/m.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// A fragment, not a JSON document: With adds the braces around it. It declares one parameter of
// each type, so a condition can be made wrong by its name or by its mode alone.
const char* kParams = R"("parameters": [{"name": "Speed", "type": "float"},
                                        {"name": "Idle", "type": "bool"},
                                        {"name": "Go", "type": "trigger"}])";

// Puts a states array beside the shared parameters: "[]" would give an object with the three
// parameters and no states.
std::string With(const std::string& states) {
    return std::string("{") + kParams + ", \"states\": " + states + "}";
}

// These strings sit at namespace scope because the table keeps only their c_str() pointers. Each
// text should break one rule, as the parser hands back a single message and a second mistake could
// hide the intended one. Here the exit time is present so that only the target "B" is wrong.
const std::string kUnknownState =
    With(R"([{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}])");
const std::string kUnknownParameter = With(R"([{"name": "A", "transitions": [{"to": "A",
    "conditions": [{"parameter": "Sped", "mode": "greater", "threshold": 1}]}]}])");
// Idle exists but is a bool, and "greater" compares numbers, so the name passes and the mode is
// refused.
const std::string kWrongMode = With(R"([{"name": "A", "transitions": [{"to": "A",
    "conditions": [{"parameter": "Idle", "mode": "greater", "threshold": 1}]}]}])");
const std::string kNoThreshold = With(R"([{"name": "A", "transitions": [{"to": "A",
    "conditions": [{"parameter": "Speed", "mode": "less"}]}]}])");
// With neither a condition nor an exit time, nothing would say when to leave the state.
const std::string kBareTransition = With(R"([{"name": "A", "transitions": [{"to": "A"}]}])");
const std::string kUnknownBehaviour = With(R"([{"name": "A", "behaviours": [{"type": "Nope"}]}])");
const std::string kBadBehaviourField =
    With(R"([{"name": "A", "behaviours": [{"type": "JournalBehaviour", "label": 3}]}])");
const std::string kUnknownBehaviourField =
    With(R"([{"name": "A", "behaviours": [{"type": "JournalBehaviour", "colour": "red"}]}])");
// Both are forms of the same moment, and with two given there is no telling which one counts.
const std::string kEventTimes =
    With(R"([{"name": "A", "events": [{"time": 0.5, "seconds": 1, "function": "F"}]}])");
// 2 s in a state of length 1 would come out as 2 after normalising, beyond the end of the state.
const std::string kEventPastTheEnd =
    With(R"([{"name": "A", "length": 1, "events": [{"seconds": 2, "function": "F"}]}])");
// The misspelling is the point and must stay: an unknown key is an error, so a typo cannot quietly
// leave the length at its default.
const std::string kTypo = With(R"([{"name": "A", "lenght": 2}])");
// Event seconds are divided by the length, which therefore cannot be zero.
const std::string kZeroLength = With(R"([{"name": "A", "length": 0}])");
const std::string kTwice = With(R"([{"name": "A"}, {"name": "A"}])");
// Built by hand because the any-state list stands beside "states", where With cannot put it. An
// exit time alone is enough for a state's own transition but not for an any-state one.
const std::string kAnyStateBare = std::string("{") + kParams +
                                  R"(, "states": [{"name": "A"}],
    "anyStateTransitions": [{"to": "A", "exitTime": 1}]})";
const std::string kSelfOnState = With(R"([{"name": "A", "transitions": [{"to": "A",
    "exitTime": 1, "canTransitionToSelf": true}]}])");

// The first rows are whole documents written in place, since their faults lie outside what With
// can express. The others point to the strings above.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerErrors,
    ::testing::Values(
        BadController{"NotAnObject", "[]", "expected an object"},
        BadController{"NoStates", R"({"states": []})", "at least one state"},
        BadController{"UnknownTopKey", R"({"states": [{"name": "A"}], "layers": 1})",
                      "unknown key 'layers'"},
        BadController{"BadDefault", R"({"states": [{"name": "A"}], "defaultState": "B"})",
                      "default state 'B' is not a state"},
        BadController{
            "ParameterType",
            R"({"parameters": [{"name": "X", "type": "int"}], "states": [{"name": "A"}]})",
            "parameter 'X': 'type' must be"},
        BadController{"TriggerDefault",
                      R"({"parameters": [{"name": "X", "type": "trigger", "default": true}],
                          "states": [{"name": "A"}]})",
                      "a trigger has no default"},
        BadController{"UnknownState", kUnknownState.c_str(), "'B' is not a state"},
        BadController{"UnknownParameter", kUnknownParameter.c_str(), "unknown parameter 'Sped'"},
        BadController{"ModeDoesNotFit", kWrongMode.c_str(), "does not fit parameter 'Idle'"},
        BadController{"NoThreshold", kNoThreshold.c_str(), "'less' needs a threshold"},
        BadController{"BareTransition", kBareTransition.c_str(),
                      "state 'A': transition 1: a transition needs a condition or an exit time"},
        BadController{"UnknownBehaviour", kUnknownBehaviour.c_str(),
                      "unknown state behaviour type 'Nope'"},
        BadController{"BadBehaviourField", kBadBehaviourField.c_str(),
                      "JournalBehaviour.label: expected a string"},
        BadController{"UnknownBehaviourField", kUnknownBehaviourField.c_str(),
                      "unknown field 'colour'"},
        BadController{"EventWithTwoTimes", kEventTimes.c_str(), "give either 'time'"},
        BadController{"EventPastTheEnd", kEventPastTheEnd.c_str(), "'seconds' must be between"},
        BadController{"Typo", kTypo.c_str(), "unknown key 'lenght'"},
        BadController{"ZeroLength", kZeroLength.c_str(), "'length' must be between"},
        BadController{"StateTwice", kTwice.c_str(), "state 'A': named twice"},
        BadController{"AnyStateWithoutCondition", kAnyStateBare.c_str(),
                      "an any-state transition needs a condition"},
        BadController{"SelfFlagOnAState", kSelfOnState.c_str(),
                      "only any-state transitions take 'canTransitionToSelf'"}),
    [](const ::testing::TestParamInfo<BadController>& info) {
        // Makes a failing row readable in the output, as in
        // Table/ControllerErrors.NameTheFileAndThePlace/NoStates, where the default would be a
        // bare index.
        return std::string(info.param.name);
    });

}  // namespace
