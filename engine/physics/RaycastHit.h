// The nearest hit of a ray or line cast.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};  // of the surface hit, facing the ray
    float distance = 0.f;
    Ref<Collider> collider;    // its own object is collider->gameObject()
    Ref<Rigidbody> rigidbody;  // the body owning the collider, empty when it is static
    // The body's transform when there is one, else the collider's: the object a hit names.
    Ref<Transform> transform;
};

}  // namespace engine
