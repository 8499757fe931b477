/*
 * Runs Simulate on each live, enabled particle system once per LateTick and drops the entries
 * whose system is gone.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::Add(ParticleSystem& system) {
    systems_.emplace_back(system);
}

void ParticleSimulation::LateTick(float dt) {
    // Systems created during this pass wait for the next frame.
    const size_t count = systems_.size();
    bool anyGone = false;
    // Indexing still works if systems_ grows during a Simulate call, which could invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem* ps = systems_[i].get();
        if (!ps) {
            anyGone = true;
            continue;
        }
        if (ps->isActiveAndEnabled())
            Engine::Guard(ps, "ParticleSystem", [ps, dt] { ps->Simulate(dt); });
    }
    // Erasing waits until after the loop so that positions hold during it; creation order is kept.
    if (anyGone) std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s.alive(); });
}

void ParticleSimulation::Ensure() {
    Engine& engine = Engine::Get();
    if (!engine.FindSystem<ParticleSimulation>()) engine.GetSystem<ParticleSimulation>();
}

}  // namespace engine
