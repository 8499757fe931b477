/*
 * Connects a component to the parts of the engine that act on it. Switching it on or off goes to
 * Lifecycle, which runs the hooks and keeps the flags tested here; named calls and routines go to
 * the scheduler, with the component passed along as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !alive()) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes; Lifecycle::Wake reads it
    // later and runs OnEnable if it is set.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        Lifecycle::EnableComponent(*this);
    else
        Lifecycle::DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && owner_->activeInHierarchy();
}

std::string Component::DebugName() const {
    std::string type = type_ ? type_->name : Demangle(typeid(*this).name());
    return (owner_ ? owner_->Path() : std::string("?")) + " (" + type + ")";
}

void Component::Invoke(std::string_view method, float delay) {
    InvokeRepeating(method, delay, -1.f);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float every) {
    // An unregistered component has no type to search, so it fails here like an unknown name or a
    // method that takes an argument.
    const MethodInfo* info = type_ ? type_->FindMethod(method) : nullptr;
    if (!info || info->arg != ArgKind::None) {
        Log::Error("Invoke: " + DebugName() + " has no method '" + std::string(method) + "'");
        return;
    }
    Engine& e = Engine::Get();
    // The due time is absolute game time: at time 10, a delay of 2 gives 12 and a delay of -3
    // gives 10.
    e.scheduler().Invoke(this, method, info, e.clock().time() + std::max(firstDelay, 0.f), every);
}

void Component::CancelInvoke() {
    Engine::Get().scheduler().CancelInvokes(this);
}

void Component::CancelInvoke(std::string_view method) {
    Engine::Get().scheduler().CancelInvokes(this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    return Engine::Get().scheduler().IsInvoking(this, method);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Get().scheduler().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Get().scheduler().StopRoutine(this, handle);
}

void Component::StopAllRoutines() {
    Engine::Get().scheduler().StopRoutinesOf(this);
}

}  // namespace engine
