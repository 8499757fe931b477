// PhysicsWorld: the engine system that owns the simulation. Each fixed step (after every
// component's FixedUpdate) it brings the world up to date with the transforms, steps the
// simulation once, writes dynamic poses back and then raises the step's contact calls.
// No step runs at time scale 0. The same inputs give the same motion.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/System.h"

namespace engine {

namespace physics_detail {
class Simulation;
}

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine, made on first use.
    static PhysicsWorld& Get();

    void FixedStep(float dt) override;
    // Steps run since the world was made.
    uint64_t stepCount() const;

    physics_detail::Simulation& simulation() { return *simulation_; }

private:
    std::unique_ptr<physics_detail::Simulation> simulation_;
};

}  // namespace engine
