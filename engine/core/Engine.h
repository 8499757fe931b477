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
//
// Within each system step, systems run in their SystemOrder (see System.h).
//  11. End of frame: memory of destroyed objects is freed.
//
// Exceptions thrown by a component step (a missing reference, say) are logged with the
// component and step, and the frame goes on with the next component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/System.h"

namespace engine {

class Component;
class GameObject;
class Scene;
struct MethodInfo;

class Engine {
public:
    static Engine& Get();
    // Destroys every scene, object, system and pending call; time starts again at 0.
    static void Reset();

    // Runs one frame with this much real time elapsed since the last.
    void Frame(float realDelta);

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // Calls `step` on a component, logging instead of propagating what it throws.
    static void Guard(Component* component, const char* step, const std::function<void()>& call);
    static void ReportException(const Component* component, const char* step);

    // Cleared by the quit request of a runner; read by the app.
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    ~Engine();

private:
    friend class Time;
    friend class Component;
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend struct WaitAwaiter;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    Engine();
    void Shutdown();

    struct TimedCall {
        Component* owner;
        std::string name;
        const MethodInfo* method;
        double due;
        float every;  // < 0: once
        uint64_t seq;
        bool cancelled = false;
    };
    struct RoutineRecord {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        bool cancelled = false;
        bool running = false;
    };

    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void CancelOwned(Component* c);  // routines and timed calls
    void CancelRoutinesOf(Component* c);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    bool ResumeRoutine(size_t index);  // false when finished
    template <class Step>
    void RunPhase(std::vector<Component*>& list, const char* name, Step step);
    void RunStarts();
    void RunTimedCalls();
    void RunRoutines();
    void CollectGarbage();
    void SortSystems();

    // Time.
    double time_ = 0.0, unscaledTime_ = 0.0, realtime_ = 0.0;
    float delta_ = 0.f, unscaledDelta_ = 0.f, timeScale_ = 1.f;
    double fixedAccumulator_ = 0.0;
    int targetFrameRate_ = -1;
    uint64_t frame_ = 0;
    bool quitRequested_ = false;

    std::vector<Component*> components_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<TimedCall> timedCalls_;
    uint64_t nextSeq_ = 1;
    std::vector<RoutineRecord> routines_;
    uint64_t nextRoutineId_ = 1;

    bool garbage_ = false;  // something was destroyed this frame
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;

    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> orderedSystems_;

    // Scenes (see SceneManager).
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::string> pendingLoads_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;
    void ProcessSceneLoad();

    // A system created while the systems are being walked joins the order after the walk.
    int systemWalks_ = 0;
    bool systemsUnsorted_ = false;

public:
    const std::vector<System*>& systems() const { return orderedSystems_; }
    // Calls `f` on every system in order. Systems created meanwhile are not visited this time.
    template <class F>
    void ForEachSystem(F f);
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
