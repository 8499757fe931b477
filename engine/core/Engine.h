// The engine: one frame loop, always in this order (headless and windowed alike):
//
//   1. Input: systems gather platform events and scripted input.
//   2. Scene change: a requested load replaces the loaded scene; persistent objects
//      survive. All creation calls of the new scene run before any first-frame call.
//   3. Physics: scaled time is accumulated; for each whole fixed step, FixedUpdate of
//      every active component, then the physics systems step and raise contacts.
//   4. Start of every component that has not had it (once in its life).
//   5. Update of every active, enabled component, in creation order.
//   6. Timed calls and routines whose wait has ended.
//   7. Animators.
//   8. LateUpdate.
//   9. Late tick: tweens, particles.
//  10. Render.
//  11. End of frame: memory of destroyed objects is freed.
//
// Within each system step, systems run in their SystemOrder (see System.h).
//
// The engine is made of named parts: the clock (read-only outside the engine), the
// scheduler of timed calls and routines, the per-step component lists and the scene
// slots. Each keeps its own state behind its own calls.
//
// Exceptions thrown by a component step (a missing reference, say) are logged with the
// component and step, and the frame goes on with the next component.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/PhaseLists.h"
#include "engine/core/SceneSlots.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"

namespace engine {

class Component;

class Engine {
public:
    static Engine& Get();
    // Destroys every scene, object, system and pending call; time starts again at 0.
    static void Reset();

    // Runs one frame with this much real time elapsed since the last.
    void Frame(float realDelta);

    const Clock& clock() const { return clock_; }
    // Negative scales count as 0.
    void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }
    void SetTargetFrameRate(int fps) { clock_.SetTargetFrameRate(fps); }

    Scheduler& scheduler() { return scheduler_; }
    PhaseLists& phases() { return phases_; }
    SceneSlots& scenes() { return scenes_; }

    // Something was destroyed: its memory is freed at the end of the frame.
    void NoteDestroyed() { garbage_ = true; }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;
    const std::vector<System*>& systems() const { return orderedSystems_; }
    // Calls `f` on every system in order. Systems created meanwhile are not visited this time.
    template <class F>
    void ForEachSystem(F f);

    // Calls `step` on a component, logging instead of propagating what it throws.
    static void Guard(Component* component, const char* step, const std::function<void()>& call);
    static void ReportException(const Component* component, const char* step);

    ~Engine();

private:
    Engine();
    void Shutdown();
    void RunPhysicsSteps();
    void CollectGarbage();
    void SortSystems();

    Clock clock_;
    Scheduler scheduler_;
    PhaseLists phases_;
    SceneSlots scenes_;

    bool garbage_ = false;  // something was destroyed this frame

    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> orderedSystems_;
    // A system created while the systems are being walked joins the order after the walk.
    int systemWalks_ = 0;
    bool systemsUnsorted_ = false;
};

template <class F>
void Engine::ForEachSystem(F f) {
    ++systemWalks_;
    for (size_t i = 0, n = orderedSystems_.size(); i < n; ++i) f(orderedSystems_[i]);
    if (--systemWalks_ == 0 && systemsUnsorted_) SortSystems();
}

template <class T>
T& Engine::GetSystem() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>();
    T& ref = *system;
    systems_.emplace(typeid(T), std::move(system));
    if (systemWalks_ > 0) {
        orderedSystems_.push_back(&ref);
        systemsUnsorted_ = true;
    } else {
        SortSystems();
    }
    return ref;
}

template <class T>
T* Engine::FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine
