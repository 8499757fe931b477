/*
 * Delivers an event in two passes: it first collects the matching methods with the handles of
 * their components, then looks each handle up again just before the call. An earlier receiver can
 * therefore destroy a later one without leaving a dangling pointer.
 */
#include "engine/animation/AnimationEvents.h"

#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Picks the event value that fits the method's parameter. For other kinds it returns false, and
// the method is neither called nor counted.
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
        auto* target = static_cast<Component*>(Object::Lookup(handle));
        MethodArg arg;
        if (!target || !Argument(*method, event, arg)) continue;
        // Counted before the call, so a method that throws still counts as found and the remaining
        // receivers still get the event.
        ++called;
        try {
            method->Call(target, arg);
        } catch (...) {
            Engine::ReportException(target, event.function.c_str());
        }
    }
    return called;
}

}  // namespace engine
