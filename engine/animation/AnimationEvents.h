// Animation events: a method called on the animated object at a set time of a state or
// clip. Sending calls every live component whose registered type has a method of that name
// taking nothing, or one int, float or string (handed the event's value of that kind).
// What a method throws is logged.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

struct AnimationEvent {
    float normalizedTime = 0.f;
    std::string function;  // a method registered on a component of the animated object
    // Handed to methods that take one argument of that kind.
    int intParameter = 0;
    float floatParameter = 0.f;
    std::string stringParameter;
};

// How many methods were called.
int SendAnimationEvent(GameObject& object, const AnimationEvent& event);

// Reads a list of events, each {"time": normalised} or {"seconds": s} within `length`
// seconds, with "function" and an optional "int", "float" or "string"; appends them to
// `out` sorted by time. False with one message naming `file` and `where` on an error.
bool ParseAnimationEvents(const nlohmann::json& list, float length, const std::string& file,
                          const std::string& where, std::vector<AnimationEvent>& out,
                          std::string& error);

}  // namespace engine
