// SceneEvent: a designer-bound event. Persistent calls come from the scene file (a target,
// a method, an optional constant argument); code adds runtime listeners. Raising calls the
// persistent calls first, then the listeners in the order added; listeners whose owner has
// been destroyed are skipped.
//
// A persistent call names its target by id in the same file, or, with {"find": "path"},
// by a path that is looked up each time the event is raised, in the loaded scene and then
// among the objects that survive scene loads. That is how a button of one scene reaches a
// player that another scene made persistent; a target not found is logged and skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Method.h"
#include "engine/core/Object.h"

namespace engine {

struct PersistentCall {
    ObjectHandle target;  // a component, or a game object for object actions
    const MethodInfo* method = nullptr;
    MethodArg arg;
    std::string findPath{};              // set: the target is looked up when raised
    const TypeInfo* findType = nullptr;  // component type at findPath; null: the object
};

class SceneEvent {
public:
    void Invoke();
    // A listener that lives as long as the program (or until RemoveAllListeners).
    void AddListener(std::function<void()> listener);
    // A listener that is skipped once `owner` is destroyed.
    void AddListener(const Object& owner, std::function<void()> listener);
    // Removes the runtime listeners; the designer-bound calls stay.
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

private:
    struct Listener {
        bool owned;
        ObjectHandle owner;
        std::function<void()> call;
    };
    std::vector<PersistentCall> persistent_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
