// Bullet shapes for collider descriptions.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine::physics_detail {

// The shape scaled by the object's lossy scale, centred on its own origin (the centre
// offset is the caller's).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& spec, const Vec3& scale);
// Gives a box the collision margin that keeps its size (Bullet rounds edges by it).
void FitMargin(btBoxShape& box);
// Whether a world point lies inside (or on) a box, sphere or capsule posed at `pose`.
bool ShapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point);

}  // namespace engine::physics_detail
