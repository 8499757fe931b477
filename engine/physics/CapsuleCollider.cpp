/*
 * Registers the capsule collider's fields and packs them, still unscaled, into a shape for the
 * physics world.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    // Spans the three axis indices, X to Z.
    t.Field("direction", &CapsuleCollider::direction).Range(0.f, 2.f);
}

REGISTER_TYPE(CapsuleCollider)

ColliderShape CapsuleCollider::shape() const {
    return ColliderShape::Capsule(center, radius, height, direction);
}

}  // namespace engine
