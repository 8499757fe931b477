// The engine system that advances every active particle system once a frame, in game
// time, after the frame's ticks. Headless runs have it too. Particle systems join it when
// they are created, so a frame never searches the scene for them.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public System {
public:
    void Add(ParticleSystem& system);
    void LateTick(float dt) override;
    // Creates the system if the engine has none yet.
    static void Ensure();

private:
    std::vector<Ref<ParticleSystem>> systems_;  // in the order they were created
};

}  // namespace engine
