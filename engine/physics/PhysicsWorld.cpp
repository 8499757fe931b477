/*
 * Forwards the engine's fixed step and step count to the simulation it owns.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/Simulation_internal.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : simulation_(std::make_unique<physics_detail::Simulation>()) {}

// Defaulted here because unique_ptr needs the complete Simulation type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Get().GetSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    simulation_->Step(dt);
}

uint64_t PhysicsWorld::stepCount() const {
    return simulation_->steps();
}

}  // namespace engine
