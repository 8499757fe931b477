/*
 * Raises an event by running its persistent calls, then its runtime listeners. Each persistent
 * call finds its target either by path or by handle, and a target that is missing is logged
 * without stopping the rest. Listeners with an owner are tied to it by handle, not by pointer.
 */
#include "engine/core/SceneEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

Object* FindTarget(const PersistentCall& call) {
    GameObject* o = SceneManager::FindObject(call.findPath);
    // Without a component type the game object itself is the target; otherwise a missing component
    // counts as nothing found.
    if (!o || !call.findType) return o;
    return o->GetComponent(*call.findType);
}

}  // namespace

void SceneEvent::Invoke() {
    // Snapshots: a handler may add or remove listeners while the event is raised.
    std::vector<PersistentCall> calls = persistent_;
    // A listener removed during the raise is therefore still called this time, and one added waits
    // for the next raise.
    std::vector<Listener> listeners = listeners_;
    for (const PersistentCall& call : calls) {
        if (!call.findPath.empty()) {
            if (Object* found = FindTarget(call)) {
                call.method->Call(found, call.arg);
                continue;
            }
            Log::Error("Event call skipped, nothing at '" + call.findPath + "'" +
                       (call.findType ? " with " + call.findType->name : std::string()) + ": " +
                       call.method->name);
            continue;
        }
        Object* target = Object::Lookup(call.target);
        if (!target) {
            Log::Error("Event call to a destroyed object skipped: " +
                       (call.method ? call.method->name : std::string("?")));
            continue;
        }
        if (!call.method->Call(target, call.arg))
            Log::Error("Event call refused: " + target->DebugName() + " cannot take " +
                       call.method->name + " with that argument (an object of another type)");
    }
    for (const Listener& l : listeners) {
        // Checked just before each call, so an owner destroyed by an earlier listener of the same
        // raise is skipped too.
        if (l.owned && !Object::Lookup(l.owner)) continue;
        l.call();
    }
}

void SceneEvent::AddListener(std::function<void()> listener) {
    // The false flag turns off the owner check, which the null handle stored here could not pass.
    listeners_.push_back(Listener{false, {}, std::move(listener)});
}

void SceneEvent::AddListener(const Object& owner, std::function<void()> listener) {
    listeners_.push_back(Listener{true, owner.handle(), std::move(listener)});
}

void SceneEvent::RemoveAllListeners() {
    listeners_.clear();
}

}  // namespace engine
