// An animator controller: parameters, states, transitions, state behaviours and animation
// events, read from assets/animators/<name>.json (see AnimatorControllerParser.h for the
// file's shape). Controllers are shared, read-only, by every animator that uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/StateBehaviours.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t {
    Greater,  // float above the threshold
    Less,     // float below the threshold
    True,     // bool set
    False,    // bool clear
    Trigger,  // trigger set; taking the transition consumes it
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0.f;
};

struct AnimatorTransition {
    int to = 0;  // index into the controller's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.f;  // normalised time of the source state
    // Seconds over which the old state's pose fades into the new one's.
    float duration = 0.f;
    float offset = 0.f;                // normalised time the target state starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct StateBehaviourEntry {
    std::string type;
    nlohmann::json fields;  // the behaviour's entry without its "type"
    StateBehaviourFactory create = nullptr;
};

struct AnimationClip;

struct AnimatorState {
    std::string name;
    // Posed while the state plays; a state without one leaves the pose as it is.
    std::shared_ptr<const AnimationClip> clip;
    float length = 1.f;  // seconds of one run at speed 1
    float speed = 1.f;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;  // checked in this order
    std::vector<AnimationEvent> events;           // by time
    std::vector<StateBehaviourEntry> behaviours;
};

struct AnimatorController {
    std::string path;  // as loaded, for log lines
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before a state's own
    int defaultState = 0;

    int FindParameter(std::string_view name) const;  // -1 when absent
    int FindState(std::string_view name) const;      // -1 when absent

    // Loads assets/<path> (shared with every other user of that path); null and `error`
    // on failure.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path,
                                                          std::string& error);
};

}  // namespace engine
