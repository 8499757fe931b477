// Reads an animator controller from JSON:
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0},
//                   {"name": "Idle", "type": "bool", "default": true},
//                   {"name": "Attack", "type": "trigger"}],
//    "defaultState": "Idle",                       // the first state when omitted
//    "states": [
//      {"name": "Walk", "length": 1.2, "loop": true, "speed": 1,
//       "behaviours": [{"type": "SetBool", "TargetParameter": "Idle", "SetOnEnter": true}],
//       "events": [{"time": 0.25, "function": "OnFootStep"},        // normalised
//                  {"seconds": 0.9, "function": "Say", "string": "hi"}],
//       "transitions": [
//         {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less",
//                                        "threshold": 0.1}]},
//         {"to": "Rest", "exitTime": 1, "duration": 0, "offset": 0}]}],
//    "anyStateTransitions": [
//      {"to": "Swing", "conditions": [{"parameter": "Attack", "mode": "trigger"}]}]}
//
// A state may name a clip instead of a length: "clip": "animators/monster/walk.json" (or
// the clip's JSON inline, see AnimationClip.h). The clip gives the state its length, its
// looping (unless "loop" is given) and its events, and poses the children while it plays.
//
// Condition modes: "greater" and "less" (float, with a threshold), "true" and "false"
// (bool), "trigger". Every transition needs a condition or an exit time; any-state
// transitions need a condition and may set "canTransitionToSelf". Unknown keys, states,
// parameters and behaviour types are errors, so a typo never passes silently.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"

namespace engine {

// Null with one message naming `file` and the place on the first error.
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::json& doc,
                                                            const std::string& file,
                                                            std::string& error);

}  // namespace engine
