#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::unique_ptr<Engine>& Instance() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

}  // namespace

Engine::Engine() = default;

// After Reset this is a second Shutdown, which finds the scenes gone and the routines already
// destroyed.
Engine::~Engine() {
    Shutdown();
}

void Engine::Shutdown() {
    // Destroy hooks only mark routines and timed calls; their frames go after the objects.
    scenes_.DestroyAll();
    scheduler_.Clear();
    // Systems go before the objects' memory so that none of them sees freed components.
    orderedSystems_.clear();
    systems_.clear();
    phases_.Clear();
    scenes_.Clear();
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
    // Systems of equal order keep the order in which systems_ lists them.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

// Call only from a catch block: the bare throw raises the current exception again to sort it by
// type, and with none in flight it would end the program.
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

void Engine::Frame(float realDelta) {
    clock_.BeginFrame(realDelta);

    // 1. Input.
    ForEachSystem([](System* s) { s->BeginFrame(); });

    // 2. Scene change.
    if (auto next = scenes_.TakeLoad()) SceneManager::LoadScene(*next);

    // 3. Physics steps.
    RunPhysicsSteps();

    // 4. Start.
    phases_.RunStarts();

    // 5. Update.
    phases_.RunUpdate();

    // 6. Timed calls and routines.
    scheduler_.RunTimedCalls(clock_.time());
    scheduler_.RunRoutines(clock_);

    // 7. Animators.
    float delta = clock_.delta();
    ForEachSystem([delta](System* s) { s->Animate(delta); });

    // 8. LateUpdate.
    phases_.RunLateUpdate();

    // 9. Late tick.
    ForEachSystem([delta](System* s) { s->LateTick(delta); });

    // 10. Render.
    ForEachSystem([](System* s) { s->Render(); });

    // 11. End of frame.
    ForEachSystem([](System* s) { s->EndFrame(); });
    CollectGarbage();
}

void Engine::RunPhysicsSteps() {
    for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
        phases_.RunFixedUpdate();
        ForEachSystem([](System* s) { s->FixedStep(Time::kFixedStep); });
    }
}

void Engine::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    phases_.DropDead();
    scheduler_.DropDead();
    scenes_.CollectGarbage();
}

}  // namespace engine
