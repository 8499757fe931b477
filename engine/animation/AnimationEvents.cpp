/*
 * Delivers animation events to an object's components and reads event lists from JSON. Sending
 * works in two passes: it gathers the matching methods with handles to their components, then
 * looks each handle up again and calls the method. Parsing turns both ways of giving a time into a
 * normalised one and sorts the list, which is the order in which the animator goes through it.
 */
#include "engine/animation/AnimationEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParseChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// False means that the method takes a kind of argument an event cannot supply; the sender then
// skips it and does not count it.
bool Argument(const MethodInfo& method, const AnimationEvent& event, MethodArg& arg) {
    switch (method.arg) {
        case ArgKind::None:
            arg = std::monostate{};
            return true;
        case ArgKind::Int:
            arg = event.intParameter;
            return true;
        case ArgKind::Float:
            arg = event.floatParameter;
            return true;
        case ArgKind::String:
            arg = event.stringParameter;
            return true;
        default:
            return false;
    }
}

}  // namespace

int SendAnimationEvent(GameObject& object, const AnimationEvent& event) {
    // Receivers are found first: a method may add or remove components.
    std::vector<std::pair<ObjectHandle, const MethodInfo*>> receivers;
    for (const auto& c : object.components()) {
        if (!c->alive() || !c->typeInfo()) continue;
        if (const MethodInfo* m = c->typeInfo()->FindMethod(event.function))
            receivers.emplace_back(c->handle(), m);
    }
    int called = 0;
    for (const auto& [handle, method] : receivers) {
        // An earlier receiver may have destroyed this component, so the handle is looked up afresh
        // instead of keeping a pointer.
        auto* target = static_cast<Component*>(Object::Lookup(handle));
        MethodArg arg;
        if (!target || !Argument(*method, event, arg)) continue;
        // Counted before the call, so a method that throws still counts as found. The animator
        // takes a result of 0 to mean that no component has the method.
        ++called;
        try {
            method->Call(target, arg);
        } catch (...) {
            // Catching per receiver lets the remaining ones still get the event.
            Engine::ReportException(target, event.function.c_str());
        }
    }
    return called;
}

}  // namespace engine

namespace engine {
namespace {

class EventParser : public ParseChecks {
public:
    using ParseChecks::ParseChecks;

    bool Event(const nlohmann::json& e, const std::string& where, float length,
               AnimationEvent& ev) {
        if (!e.is_object()) return Fail(where, "expected an object");
        if (!OnlyKeys(e, where, {"time", "seconds", "function", "int", "float", "string"}))
            return false;
        if (!e.contains("function") || !e["function"].is_string() ||
            e["function"].get<std::string>().empty())
            return Fail(where, "'function' must be a non-empty string");
        ev.function = e["function"].get<std::string>();
        // The two answers are equal when both keys are present or both are missing, and either
        // case is an error.
        if (e.contains("time") == e.contains("seconds"))
            return Fail(where, "give either 'time' (normalised) or 'seconds'");
        if (e.contains("time")) {
            if (!Number(e, "time", where, 0.f, 1.f, ev.normalizedTime)) return false;
        } else {
            float seconds = 0.f;
            if (!Number(e, "seconds", where, 0.f, length, seconds)) return false;
            // An event at 0.2 s in a length of 0.8 s is stored as 0.25.
            ev.normalizedTime = seconds / length;
        }
        if (e.contains("int")) {
            if (!e["int"].is_number_integer()) return Fail(where, "'int' must be a whole number");
            ev.intParameter = e["int"].get<int>();
        }
        if (!Number(e, "float", where, -1e30f, 1e30f, ev.floatParameter)) return false;
        if (e.contains("string")) {
            if (!e["string"].is_string()) return Fail(where, "'string' must be a string");
            ev.stringParameter = e["string"].get<std::string>();
        }
        return true;
    }
};

}  // namespace

bool ParseAnimationEvents(const nlohmann::json& list, float length, const std::string& file,
                          const std::string& where, std::vector<AnimationEvent>& out,
                          std::string& error) {
    EventParser parser(file, error);
    if (!list.is_array()) return parser.Fail(where, "events must be a list");
    for (size_t i = 0; i < list.size(); ++i) {
        AnimationEvent ev;
        if (!parser.Event(list[i], where + ": event " + std::to_string(i + 1), length, ev))
            return false;
        // On a later error the events read so far stay in the list, unsorted, so a caller should
        // discard it when the result is false.
        out.push_back(std::move(ev));
    }
    // Stable, so events at the same time keep their order in the file. The sort covers the whole
    // list, including entries it held before the call.
    std::stable_sort(out.begin(), out.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.normalizedTime < b.normalizedTime;
    });
    return true;
}

}  // namespace engine
