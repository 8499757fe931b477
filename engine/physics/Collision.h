// What a collision call receives: the other side of a contact between two colliders, seen
// from the receiving side. Built after the physics step that began (or ended) the contact.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};        // from the other collider towards this one
    float separation = 0.f;  // negative while the shapes overlap
};

struct Collision {
    Ref<Collider> thisCollider;  // the receiving side's collider
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's own object
    Ref<Rigidbody> rigidbody;    // the other collider's body, empty when it is static
    Vec3 impulse{0.f};           // newton-seconds the step applied to this side; zero on exit
    Vec3 relativeVelocity{0.f};  // this side's velocity minus the other's, before the step
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
