// A contact call collected after a physics step, delivered once the step is over.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

enum class ContactEventType : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct ContactSide {
    Ref<Collider> collider;
    Ref<Rigidbody> body;
    uint64_t serial = 0;  // the registration the contact belongs to
    uint64_t order = 0;   // the collider's creation order
};

struct ContactEvent {
    ContactEventType type = ContactEventType::CollisionEnter;
    ContactSide a, b;                  // a has the lower creation order
    Vec3 impulse{0.f};                 // on a
    Vec3 relativeVelocity{0.f};        // a's minus b's
    std::vector<ContactPoint> points;  // normals towards a
};

// Delivery order: by kind, then by the colliders' creation order, so runs repeat.
bool EarlierEvent(const ContactEvent& x, const ContactEvent& y);

}  // namespace engine::physics_detail
