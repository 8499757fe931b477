#include "engine/navigation/SceneShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Agents and character controllers walk about with everything below them, so their own
// colliders (a monster's body, the player's capsule) must not leave holes where they stood.
bool CarriedByWalker(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (o->GetComponent<NavMeshAgent>() || o->GetComponent<CharacterController>()) return true;
    return false;
}

// Static for navigation: no enabled body on its object or above it, or a kinematic one
// (platforms moved by code stand where they were baked).
bool StaysPut(const GameObject& object) {
    if (CarriedByWalker(object)) return false;
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (const Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->enabled())
            return body->isKinematic;
    return true;
}

// The rotation that turns a capsule's local Y onto its object's axis `direction`.
Quat CapsuleAxis(int direction) {
    if (direction == 0) return math::AngleAxis(-90.f, math::Forward());
    if (direction == 2) return math::AngleAxis(90.f, math::Right());
    return math::Identity();
}

NavShape ToWorld(const Collider& collider, bool walkable) {
    const Transform& t = collider.transform();
    const ColliderShape local = collider.shape();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 center = t.TransformPoint(local.center);
    switch (local.kind) {
        case ColliderShape::Kind::Box:
            return NavShape::Box(center, local.size * scale, walkable, t.rotation());
        case ColliderShape::Kind::Sphere:
            return NavShape::Sphere(center, local.radius * std::max({scale.x, scale.y, scale.z}),
                                    walkable);
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(local.direction, 0, 2);
            float across = 0.f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            return NavShape::Capsule(center, local.radius * across, local.height * scale[axis],
                                     walkable, t.rotation() * CapsuleAxis(axis));
        }
    }
    return NavShape::Box(center, Vec3(0.f), walkable);
}

}  // namespace

std::vector<NavShape> CollectStaticShapes(const Scene& scene, LayerMask walkableLayers,
                                          LayerMask passableLayers) {
    std::vector<NavShape> shapes;
    for (const GameObject* object : scene.objects()) {
        if (!object->activeInHierarchy() || passableLayers.Contains(object->layer()) ||
            !StaysPut(*object))
            continue;
        bool walkable = walkableLayers.Contains(object->layer());
        for (const Collider* collider : object->GetComponents<Collider>())
            if (collider->enabled() && !collider->isTrigger)
                shapes.push_back(ToWorld(*collider, walkable));
    }
    return shapes;
}

}  // namespace engine
