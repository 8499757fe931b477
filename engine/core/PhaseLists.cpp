/*
 * Keeps raw pointers to components in one list per frame step, plus a queue of pending Starts.
 * Register fills the step lists, QueueStart the queue, and the Run methods walk them, reporting an
 * exception and going on with the next component. DropDead has to run before the memory of dead
 * components is freed, since it reads each pointer.
 */
#include "engine/core/PhaseLists.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Components added during the step wait for the next frame (they have not started).
template <class Step>
void RunPhase(const std::vector<Component*>& list, const char* name, Step step) {
    // The count is taken once, and indexing is used because a step that registers a component may
    // reallocate the list.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c->updatable()) continue;
        try {
            step(c);
        } catch (...) {
            Engine::ReportException(c, name);
        }
    }
}

}  // namespace

void PhaseLists::Register(Component* c) {
    if (c->phaseMask() & Component::kUpdate) updaters_.push_back(c);
    if (c->phaseMask() & Component::kLateUpdate) lateUpdaters_.push_back(c);
    if (c->phaseMask() & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
}

void PhaseLists::QueueStart(Component* c) {
    // The two flags keep a component from being queued twice or started again.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void PhaseLists::RunStarts() {
    // The size is read again each turn, so a component queued by another's Start is reached in
    // this pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c->alive() || c->started_) continue;
        if (!c->enabledCalled_) {
            c->startQueued_ = false;  // queued again when it is next enabled
            continue;
        }
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        try {
            c->Start();
        } catch (...) {
            Engine::ReportException(c, "Start");
        }
    }
    startQueue_.clear();
}

void PhaseLists::RunFixedUpdate() {
    RunPhase(fixedUpdaters_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void PhaseLists::RunUpdate() {
    RunPhase(updaters_, "Update", [](Component* c) { c->Update(); });
}

void PhaseLists::RunLateUpdate() {
    RunPhase(lateUpdaters_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void PhaseLists::DropDead() {
    auto dead = [](Component* c) { return !c->alive(); };
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(startQueue_, dead);
}

void PhaseLists::Clear() {
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    startQueue_.clear();
}

}  // namespace engine
