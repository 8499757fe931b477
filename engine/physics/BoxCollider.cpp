/*
 * Registers the box collider's fields for reflection and describes it as an unscaled box shape,
 * leaving the object's scale to the physics world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

REGISTER_TYPE(BoxCollider)

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace engine
