#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

std::unique_ptr<Engine>& Instance() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    Shutdown();
}

void Engine::Shutdown() {
    // Destroy hooks only mark routines and timed calls; their frames go after the objects.
    if (activeScene_) activeScene_->DestroyAll();
    if (persistentScene_) persistentScene_->DestroyAll();
    timedCalls_.clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Systems go before the objects' memory so that none of them sees freed components.
    orderedSystems_.clear();
    systems_.clear();
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    componentGraveyard_.clear();
    if (activeScene_) activeScene_->CollectGarbage(graveyard_);
    if (persistentScene_) persistentScene_->CollectGarbage(graveyard_);
    graveyard_.clear();
    activeScene_.reset();
    persistentScene_.reset();
    unloadedScenes_.clear();
}

Engine& Engine::Get() {
    auto& engine = Instance();
    if (!engine) engine.reset(new Engine());
    return *engine;
}

void Engine::Reset() {
    // Tear down while the instance is still reachable: hooks that run during teardown
    // (OnDisable, OnDestroy) may call Engine::Get() and must not make a new engine.
    if (Instance()) Instance()->Shutdown();
    Instance().reset();
}

void Engine::SortSystems() {
    systemsUnsorted_ = false;
    orderedSystems_.clear();
    for (auto& [type, system] : systems_) orderedSystems_.push_back(system.get());
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

void Engine::ReportException(const Component* component, const char* step) {
    std::string where = component ? component->DebugName() : std::string("engine");
    try {
        throw;
    } catch (const MissingReference& e) {
        Log::Error("MissingReference in " + where + " (" + step + "): " + e.what());
    } catch (const std::exception& e) {
        Log::Error("Exception in " + where + " (" + step + "): " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + where + " (" + step + ")");
    }
}

void Engine::Guard(Component* component, const char* step, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        ReportException(component, step);
    }
}

template <class Step>
void Engine::RunPhase(std::vector<Component*>& list, const char* name, Step step) {
    // Components added during the phase wait for the next frame (they have not started).
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c->updatable()) continue;
        try {
            step(c);
        } catch (...) {
            ReportException(c, name);
        }
    }
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    if (c->phaseMask() & Component::kUpdate) updaters_.push_back(c);
    if (c->phaseMask() & Component::kLateUpdate) lateUpdaters_.push_back(c);
    if (c->phaseMask() & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Engine::Frame(float realDelta) {
    // Time.
    realtime_ += realDelta;
    unscaledDelta_ = std::min(std::max(realDelta, 0.f), Time::kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;

    // 1. Input.
    ForEachSystem([](System* s) { s->BeginFrame(); });

    // 2. Scene change.
    ProcessSceneLoad();

    // 3. Physics steps.
    fixedAccumulator_ += delta_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep && steps < 20) {
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
        RunPhase(fixedUpdaters_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        ForEachSystem([](System* s) { s->FixedStep(Time::kFixedStep); });
    }
    if (steps == 20) fixedAccumulator_ = 0.0;

    // 4. Start.
    RunStarts();

    // 5. Update.
    RunPhase(updaters_, "Update", [](Component* c) { c->Update(); });

    // 6. Timed calls and routines.
    RunTimedCalls();
    RunRoutines();

    // 7. Animators.
    ForEachSystem([this](System* s) { s->Animate(delta_); });

    // 8. LateUpdate.
    RunPhase(lateUpdaters_, "LateUpdate", [](Component* c) { c->LateUpdate(); });

    // 9. Late tick.
    ForEachSystem([this](System* s) { s->LateTick(delta_); });

    // 10. Render.
    ForEachSystem([](System* s) { s->Render(); });

    // 11. End of frame.
    ForEachSystem([](System* s) { s->EndFrame(); });
    CollectGarbage();
}

void Engine::RunStarts() {
    // Starts may activate further objects; those start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c->alive() || c->started_) continue;
        if (!c->enabledCalled_) {
            c->startQueued_ = false;  // queued again when it is next enabled
            continue;
        }
        c->started_ = true;
        try {
            c->Start();
        } catch (...) {
            ReportException(c, "Start");
        }
    }
    startQueue_.clear();
}

void Engine::RunTimedCalls() {
    // Calls scheduled while this runs wait for a later frame.
    size_t n = timedCalls_.size();
    std::vector<size_t> due;
    for (size_t i = 0; i < n; ++i)
        if (!timedCalls_[i].cancelled && timedCalls_[i].due <= time_ + 1e-9) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const TimedCall& x = timedCalls_[a];
        const TimedCall& y = timedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    for (size_t idx : due) {
        TimedCall& call = timedCalls_[idx];
        if (call.cancelled || !call.owner->alive()) {
            call.cancelled = true;
            continue;
        }
        Component* owner = call.owner;
        const MethodInfo* method = call.method;
        if (call.every >= 0.f)
            call.due += std::max(call.every, 1e-4f);
        else
            call.cancelled = true;
        try {
            method->Call(owner, MethodArg{});
        } catch (...) {
            ReportException(owner, call.name.c_str());
        }
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return c.cancelled; });
}

bool Engine::ResumeRoutine(size_t index) {
    // The vector may grow (and move) while the routine runs: index, never hold a reference.
    routines_[index].running = true;
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    RoutineRecord& record = routines_[index];
    record.running = false;
    auto& promise = record.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (...) {
            ReportException(record.owner->alive() ? record.owner : nullptr, "routine");
        }
        return false;
    }
    return !record.handle.done();
}

void Engine::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& r = routines_[i];
        if (r.cancelled || !r.handle) continue;
        auto& p = r.handle.promise();
        if (p.suspendedFrame >= frame_) continue;
        bool ready = false;
        switch (p.wait) {
            case WaitKind::GameTime:
                ready = time_ + 1e-9 >= p.wakeAt;
                break;
            case WaitKind::RealTime:
                ready = realtime_ + 1e-9 >= p.wakeAt;
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::Until:
                try {
                    ready = !p.until || p.until();
                } catch (...) {
                    ReportException(r.owner, "routine wait");
                    r.cancelled = true;
                }
                break;
        }
        if (!ready || r.cancelled) continue;
        // Records are only appended while routines run, so index i still names this one.
        bool more = ResumeRoutine(i);
        if (!more) routines_[i].cancelled = true;
    }
    for (auto& r : routines_)
        if (r.cancelled && !r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineRecord& r) { return !r.handle && !r.running; });
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner->alive() || !owner->gameObject().activeInHierarchy()) {
        Log::Error("Cannot start a routine on " + owner->DebugName() + ": its object is inactive");
        h.destroy();
        return {};
    }
    uint64_t id = nextRoutineId_++;
    routines_.push_back(RoutineRecord{id, h, owner});
    size_t index = routines_.size() - 1;
    // Nested starts only append, so the index stays valid across the first step.
    bool more = ResumeRoutine(index);
    if (!more) routines_[index].cancelled = true;
    return RoutineHandle{id};
}

void Engine::CancelRoutinesOf(Component* c) {
    for (auto& r : routines_)
        if (r.owner == c) r.cancelled = true;
}

void Engine::CancelOwned(Component* c) {
    CancelRoutinesOf(c);
    for (auto& t : timedCalls_)
        if (t.owner == c) t.cancelled = true;
}

void Engine::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    auto dead = [](Component* c) { return !c->alive(); };
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(startQueue_, [](Component* c) { return !c->alive(); });
    std::erase_if(timedCalls_, [](const TimedCall& t) { return !t.owner->alive(); });
    for (auto& r : routines_)
        if (!r.owner->alive() && !r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineRecord& r) { return !r.handle; });
    if (activeScene_) activeScene_->CollectGarbage(graveyard_);
    if (persistentScene_) persistentScene_->CollectGarbage(graveyard_);
    graveyard_.clear();
    componentGraveyard_.clear();
    unloadedScenes_.clear();
}

}  // namespace engine
