/*
 * Exposes a sphere collider's centre and radius to reflection and copies them, unscaled, into a
 * shape description; the object's scale is applied when the Bullet shape is made.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

REGISTER_TYPE(SphereCollider)

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine
