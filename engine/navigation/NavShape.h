// The solids the grid baker reads: boxes, spheres and capsules in world space, and the two
// questions it asks of them (where a vertical line crosses them, and whether they reach into
// a world-aligned box).
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vec3 min{0.f};
    Vec3 max{0.f};
};

struct NavShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 center{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere and capsule
    float halfLength = 0.f;  // capsule: centre to each cap centre, along its local Y
    bool walkable = false;   // its top can be floor; otherwise it only obstructs

    static NavShape Box(const Vec3& center, const Vec3& size, bool walkable,
                        const Quat& rotation = math::Identity());
    static NavShape Sphere(const Vec3& center, float radius, bool walkable);
    // `height` is the full length, caps included, along the capsule's local Y.
    static NavShape Capsule(const Vec3& center, float radius, float height, bool walkable,
                            const Quat& rotation = math::Identity());
};

// Where the vertical line through (x, z) enters and leaves a shape.
struct VerticalSpan {
    float bottom = 0.f;
    float top = 0.f;
    Vec3 topNormal{0.f, 1.f, 0.f};  // the surface normal where the line leaves at the top
};

Aabb Bounds(const NavShape& shape);
std::optional<VerticalSpan> CrossVertical(const NavShape& shape, float x, float z);
// True when the shape reaches into the box; only touching does not count. Capsules are
// tested as their enclosing box, so near their rounded ends they obstruct a little early.
bool Overlaps(const NavShape& shape, const Aabb& box);

}  // namespace engine
