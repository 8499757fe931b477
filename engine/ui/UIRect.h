// Rectangles and 2D affine maps for UI layout, in pixels or canvas units.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct UIRect {
    Vec2 min{0.f};
    Vec2 max{0.f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included, so that a tap on the border of a button counts.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const UIRect&) const = default;
};

// p' = linear * p + offset.
struct Affine2D {
    glm::mat2 linear{1.f};
    Vec2 offset{0.f};

    Vec2 Apply(Vec2 p) const { return linear * p + offset; }
    Affine2D operator*(const Affine2D& inner) const {
        return {linear * inner.linear, linear * inner.offset + offset};
    }
    float Determinant() const { return glm::determinant(linear); }
    // Only for maps with a non-zero determinant.
    Affine2D Inverse() const {
        glm::mat2 inv = glm::inverse(linear);
        return {inv, -(inv * offset)};
    }

    static Affine2D Translation(Vec2 t) { return {glm::mat2(1.f), t}; }
    static Affine2D Scale(Vec2 s) { return {glm::mat2(s.x, 0.f, 0.f, s.y), Vec2(0.f)}; }
    // Counter-clockwise on a y-up screen.
    static Affine2D Rotation(float radians) {
        float c = std::cos(radians), s = std::sin(radians);
        return {glm::mat2(c, s, -s, c), Vec2(0.f)};
    }
};

}  // namespace engine
