// The components each per-frame step visits: those whose type overrides FixedUpdate,
// Update or LateUpdate, in creation order, and the queue of components owed a Start.
#pragma once

#include <vector>

namespace engine {

class Component;

class PhaseLists {
public:
    // Adds a new component to the lists of the steps its type overrides.
    void Register(Component* c);
    // Queues the Start of a component that was enabled and has not started.
    void QueueStart(Component* c);

    // Start of every queued component that is still enabled; starts that activate further
    // objects have those start in this same pass.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Forgets components that are no longer alive.
    void DropDead();
    void Clear();

private:
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> startQueue_;
};

}  // namespace engine
