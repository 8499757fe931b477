/*
 * Steps every active particle system once per LateTick, each inside its own Engine::Guard call.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneQuery.h"

namespace engine {

void ParticleSimulation::LateTick(float dt) {
    for (ParticleSystem* ps : FindActiveComponents<ParticleSystem>())
        Engine::Guard(ps, "ParticleSystem", [ps, dt] { ps->Simulate(dt); });
}

void ParticleSimulation::Ensure() {
    Engine& engine = Engine::Get();
    // ParticleSystem calls this from both Awake and Play, so it must do nothing when the system
    // already exists.
    if (!engine.FindSystem<ParticleSimulation>()) engine.GetSystem<ParticleSimulation>();
}

}  // namespace engine
