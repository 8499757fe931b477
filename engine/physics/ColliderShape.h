// The unscaled shape a collider asks for, in its own object's space. The world compares it
// step by step to notice field edits, and scales it by the object's lossy scale.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0.f};
    Vec3 size{1.f};       // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.f;   // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 = X, 1 = Y, 2 = Z
    bool operator==(const ColliderShape&) const = default;

    static ColliderShape Capsule(const Vec3& center, float radius, float height, int direction) {
        ColliderShape s;
        s.kind = Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
};

}  // namespace engine
