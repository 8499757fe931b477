// The engine system that advances every active particle system once a frame, in game
// time, after the frame's ticks. Headless runs have it too.
#pragma once

#include "engine/core/System.h"

namespace engine {

class ParticleSimulation : public System {
public:
    void LateTick(float dt) override;
    // Creates the system if the engine has none yet.
    static void Ensure();
};

}  // namespace engine
