/*
 * Runs the hooks of components and objects and keeps the flags that pair OnEnable with OnDisable
 * and hold Awake and OnDestroy to one call each. Waking goes from Awake to OnEnable and then
 * queues Start for the frame loop; destroying goes from OnDisable to OnDestroy. What a hook throws
 * is logged, and the sequence goes on.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Lifecycle::Wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        try {
            c.Awake();
        } catch (...) {
            Engine::ReportException(&c, "Awake");
        }
    }
    // Checked after Awake, which may itself have disabled or destroyed the component or switched
    // its object off.
    if (c.alive() && c.enabled_ && c.owner_->activeInHierarchy_) EnableComponent(c);
}

void Lifecycle::EnableComponent(Component& c) {
    if (c.enabledCalled_ || !c.alive()) return;
    // Set before the hook, so that a component disabling itself inside OnEnable still gets its
    // OnDisable.
    c.enabledCalled_ = true;
    try {
        c.OnEnable();
    } catch (...) {
        Engine::ReportException(&c, "OnEnable");
    }
    if (c.alive() && !c.started_) Engine::Get().phases().QueueStart(&c);
}

void Lifecycle::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    try {
        c.OnDisable();
    } catch (...) {
        Engine::ReportException(&c, "OnDisable");
    }
}

void Lifecycle::Activate(GameObject& object) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Tested on every pass, since the hook just run may have switched the object off or
        // destroyed it.
        if (!object.activeInHierarchy_ || object.destroying_) return;
        if (c.alive()) Wake(c);
    }
    for (int i = 0; i < object.childCount(); ++i) object.child(i).RefreshActive();
}

void Lifecycle::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        Engine::Get().scheduler().StopRoutinesOf(&c);
        DisableComponent(c);
    }
    for (int i = 0; i < object.childCount(); ++i) object.child(i).RefreshActive();
}

void Lifecycle::Resume(GameObject& root) {
    root.suspended_ = false;
    root.RefreshActive();
}

void Lifecycle::DestroyComponent(Component& c) {
    if (!c.alive() || c.destroyCalled_) return;
    c.destroyCalled_ = true;
    DisableComponent(c);
    if (c.awoken_) {
        try {
            c.OnDestroy();
        } catch (...) {
            Engine::ReportException(&c, "OnDestroy");
        }
    }
    Engine::Get().scheduler().CancelOwned(&c);
    Engine::Get().NoteDestroyed();
    // Marked last, so the component still counts as alive in its own OnDisable and OnDestroy.
    c.MarkDestroyed();
}

void Lifecycle::DestroyObject(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    if (object.activeInHierarchy_) {
        object.activeInHierarchy_ = false;
        // Switches off the whole subtree first, so its OnDisable calls come before the OnDestroy
        // calls below.
        Deactivate(object);
    }
    while (object.childCount() > 0) {
        GameObject& child = object.child(object.childCount() - 1);
        DestroyObject(child);
    }
    for (auto& c : object.components_) DestroyComponent(*c);
    object.transform_->DetachFromParent();
    object.MarkDestroyed();
}

}  // namespace engine
