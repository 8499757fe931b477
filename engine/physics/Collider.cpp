/*
 * Enters a collider into the physics simulation on enable, withdraws it on disable, and finds its
 * owning body on request.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Proxies_internal.h"
#include "engine/physics/Simulation_internal.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

uint64_t nextCreationOrder = 1;

}  // namespace

Collider::Collider() : creationOrder_(nextCreationOrder++) {}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
}

REGISTER_TYPE(Collider)

void Collider::OnEnable() {
    PhysicsWorld::Get().simulation().Add(*this);
}

void Collider::OnDisable() {
    if (simulation_) simulation_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!simulation_) return nullptr;
    // Ownership may be out of date after hierarchy changes, so it is refreshed before the proxy is
    // read.
    simulation_->UpdateTopology();
    return proxy_ ? proxy_->owner : nullptr;
}

}  // namespace engine
