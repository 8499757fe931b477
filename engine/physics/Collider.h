// Collider: the base of every shape the physics world knows. A collider with a Rigidbody on
// its own object or above it belongs to that body (several colliders make one compound
// body); one with no body above it is static. Triggers report overlaps and block nothing.
// The component's enabled flag, and its object's active state, put it in the world or
// take it out at once; edits to its shape fields or isTrigger count from the next step.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class Simulation;
struct ColliderProxy;
}  // namespace physics_detail

class Collider : public Component {
public:
    bool isTrigger = false;

    Collider();
    static void Reflect(TypeBuilder<Collider>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The body this collider moves with (on its object or an ancestor), or null when it is
    // static or not in the world.
    Rigidbody* attachedRigidbody() const;
    // Increases with every collider made; queries list their results in this order.
    uint64_t creationOrder() const { return creationOrder_; }
    // The shape asked for, before the object's scale.
    virtual ColliderShape shape() const = 0;

protected:
    physics_detail::Simulation* simulation() const { return simulation_; }
    physics_detail::ColliderProxy* proxy() const { return proxy_; }

private:
    friend class physics_detail::Simulation;
    uint64_t creationOrder_;
    physics_detail::Simulation* simulation_ = nullptr;
    physics_detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
