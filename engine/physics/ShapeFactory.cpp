/*
 * Builds Bullet shapes from a collider's description and scale, and tests whether a point lies
 * inside a built shape. Scale is worked into the dimensions when a shape is made, so the
 * containment test needs just a rigid pose and the sizes Bullet holds.
 */
#include "engine/physics/ShapeFactory_internal.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath_internal.h"

namespace engine::physics_detail {
namespace {

// Bullet rounds convex edges by the margin; small shapes need a smaller one to keep their size.
constexpr float kMargin = 0.04f;
// Floor for half extents and radii, so that a flat or zero-scaled collider still has some
// thickness.
constexpr float kSmallest = 1e-4f;

float MaxOf(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& spec, const Vec3& scale) {
    switch (spec.kind) {
        case ColliderShape::Kind::Box: {
            // Mirrored scales count by size: size (2,1,0) at scale (-1.5,2,1) gives half extents
            // (1.5,1,0), and the floor lifts z to 1e-4.
            Vec3 half = glm::max(glm::abs(spec.size * scale) * 0.5f, Vec3(kSmallest));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            FitMargin(*box);
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at (1,3,2) becomes
            // 1.5.
            float grow = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            return std::make_unique<btSphereShape>(std::max(spec.radius * grow, kSmallest));
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(spec.direction, 0, 2);
            float across = axis == 0   ? MaxOf(scale.y, scale.z)
                           : axis == 1 ? MaxOf(scale.x, scale.z)
                                       : MaxOf(scale.x, scale.y);
            float radius = std::max(spec.radius * across, kSmallest);
            float length = std::abs(spec.height * scale[axis]);
            // `height` includes the round ends, while Bullet wants the part between their centres:
            // height 2 with radius 0.5 leaves 1. Height 0.8 would leave -0.2, so it becomes 0 and
            // the capsule a ball.
            float cylinder = std::max(length - 2.f * radius, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return nullptr;
}

void FitMargin(btBoxShape& box) {
    btVector3 half = box.getHalfExtentsWithMargin();
    // Bullet shrinks the box's core to keep its outer size. A smallest half extent of 0.05 gets
    // margin 0.01; from 0.2 upwards it is 0.04.
    box.setMargin(std::min(kMargin, 0.2f * std::min({half.x(), half.y(), half.z()})));
}

bool ShapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
    constexpr float kOnSurface = 1e-4f;
    btVector3 local = pose.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::abs(local.x()) <= half.x() + kOnSurface &&
                   std::abs(local.y()) <= half.y() + kOnSurface &&
                   std::abs(local.z()) <= half.z() + kOnSurface;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return local.length() <= r + kOnSurface;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            int axis = capsule.getUpAxis();
            float half = capsule.getHalfHeight();
            btVector3 onAxis(0, 0, 0);
            // Nearest point on the capsule's core segment: with half height 1, a point at 1.3
            // along the axis is measured from 1.
            onAxis[axis] = std::clamp(static_cast<float>(local[axis]), -half, half);
            return (local - onAxis).length() <= capsule.getRadius() + kOnSurface;
        }
        default:
            return false;
    }
}

}  // namespace engine::physics_detail
