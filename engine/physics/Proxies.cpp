/*
 * Turns the shapes and child indices Bullet reports back into collider records through the shapes'
 * user pointers, and copies a record into the value events carry.
 */
#include "engine/physics/Proxies_internal.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

ColliderProxy* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape,
                          int childIndex) {
    if (shape && shape->getUserPointer())
        return static_cast<ColliderProxy*>(shape->getUserPointer());
    if (!object) return nullptr;
    const btCollisionShape* whole = object->getCollisionShape();
    if (whole && whole->getUserPointer())
        return static_cast<ColliderProxy*>(whole->getUserPointer());
    // A body without colliders has an empty shape and ends here with null.
    if (!whole || !whole->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(whole);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(compound->getChildShape(childIndex)->getUserPointer());
}

// The owner is null for a collider without a body.
ContactSide SideOf(const ColliderProxy& proxy) {
    return ContactSide{Ref<Collider>(proxy.collider), Ref<Rigidbody>(proxy.owner), proxy.serial,
                       proxy.order};
}

}  // namespace engine::physics_detail
