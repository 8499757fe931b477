/*
 * Computes the world bounds of boxes, spheres and capsules, the heights at which a vertical line
 * is inside them, and whether they reach into a world-aligned box. The factory functions store
 * half sizes without sign, and the tests read those fields directly. Boxes are crossed as three
 * slabs, capsules as two spheres joined by a cylinder, and box overlap is decided by separating
 * axes. Rotations must be unit quaternions, since the conjugate is used as the inverse.
 */
#include "engine/navigation/NavShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTouch = 1e-5f;  // shapes closer than this to a box only touch it

// Starts inside out, so it counts as empty until the first Add; each Add then widens it to cover
// the new range too.
struct Interval {
    float lo = std::numeric_limits<float>::max();
    float hi = std::numeric_limits<float>::lowest();
    bool empty() const { return lo > hi; }
    void Add(float a, float b) {
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
};

// The heights at which the vertical line through (x, z) is inside a sphere.
bool SphereSpan(const Vec3& c, float r, float x, float z, float& lo, float& hi) {
    float dx = x - c.x, dz = z - c.z;
    float h2 = r * r - dx * dx - dz * dz;
    if (h2 < 0.f) return false;
    float h = std::sqrt(h2);
    lo = c.y - h;
    hi = c.y + h;
    return true;
}

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 < 1e-12f) return a;
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * s;
}

std::optional<VerticalSpan> BoxSpan(const NavShape& s, float x, float z) {
    Quat inv = glm::conjugate(s.rotation);
    // The line is turned into the box's own frame, where its faces are axis-aligned slabs. Because
    // d keeps unit length and the line starts at height 0, t is the world height.
    Vec3 o = inv * (Vec3(x, 0.f, z) - s.center);
    Vec3 d = inv * math::Up();
    float tMin = std::numeric_limits<float>::lowest();
    float tMax = std::numeric_limits<float>::max();
    Vec3 exitNormal(0.f, 1.f, 0.f);
    for (int i = 0; i < 3; ++i) {
        float e = s.halfExtents[i];
        // The line runs parallel to this pair of faces: it is either outside them at all heights
        // or they set no limit.
        if (std::fabs(d[i]) < 1e-7f) {
            if (std::fabs(o[i]) > e) return std::nullopt;
            continue;
        }
        // An upright box centred at height 2 with half height 0.5 has o[1] = -2, giving 1.5 and
        // 2.5. The latest entry and the earliest exit over the three pairs bound the span, and the
        // face of that exit supplies the normal.
        float t1 = (-e - o[i]) / d[i];
        float t2 = (e - o[i]) / d[i];
        tMin = std::max(tMin, std::min(t1, t2));
        if (std::max(t1, t2) < tMax) {
            tMax = std::max(t1, t2);
            Vec3 n(0.f);
            n[i] = d[i] > 0.f ? 1.f : -1.f;
            exitNormal = s.rotation * n;
        }
    }
    if (tMin > tMax) return std::nullopt;
    return VerticalSpan{tMin, tMax, exitNormal};
}

std::optional<VerticalSpan> CapsuleSpan(const NavShape& s, float x, float z) {
    Vec3 axis = s.rotation * math::Up();
    Vec3 a = s.center - axis * s.halfLength;
    Vec3 b = s.center + axis * s.halfLength;
    float r = s.radius;
    Interval span;
    float lo, hi;
    if (SphereSpan(a, r, x, z, lo, hi)) span.Add(lo, hi);
    if (SphereSpan(b, r, x, z, lo, hi)) span.Add(lo, hi);

    // The cylinder between the caps: the line is p(t) = (x, t, z).
    float length = 2.f * s.halfLength;
    if (length > 1e-6f) {
        Vec3 w = Vec3(x, 0.f, z) - a;
        // Splitting the line and its offset into parts along and across the axis leaves |wPerp + t
        // * dPerp| = r, a quadratic in t for an endless cylinder.
        float du = axis.y;
        float wu = glm::dot(w, axis);
        Vec3 dPerp = math::Up() - axis * du;
        Vec3 wPerp = w - axis * wu;
        float qa = glm::dot(dPerp, dPerp);
        float qb = 2.f * glm::dot(wPerp, dPerp);
        float qc = glm::dot(wPerp, wPerp) - r * r;
        float t0 = std::numeric_limits<float>::lowest(), t1 = std::numeric_limits<float>::max();
        bool inside = true;
        // An upright capsule: the distance to the axis is the same at every height, so only qc
        // decides.
        if (qa < 1e-10f) {
            inside = qc <= 0.f;
        } else {
            float disc = qb * qb - 4.f * qa * qc;
            inside = disc >= 0.f;
            if (inside) {
                float root = std::sqrt(disc);
                t0 = (-qb - root) / (2.f * qa);
                t1 = (-qb + root) / (2.f * qa);
            }
        }
        // Only the part of the line whose projection falls between the caps.
        if (inside && std::fabs(du) > 1e-7f) {
            // The position along the axis is wu + t * du and must lie in 0..length. Upright, with
            // the lower end at height 1 and length 1, wu is -1 and the limits are heights 1 and 2.
            float s0 = -wu / du, s1 = (length - wu) / du;
            t0 = std::max(t0, std::min(s0, s1));
            t1 = std::min(t1, std::max(s0, s1));
        } else if (inside) {
            inside = wu >= 0.f && wu <= length;
        }
        if (inside && t0 <= t1) span.Add(t0, t1);
    }
    if (span.empty()) return std::nullopt;
    Vec3 top(x, span.hi, z);
    Vec3 n = math::Normalized(top - ClosestOnSegment(a, b, top));
    if (math::Magnitude(n) < 0.5f) n = math::Up();
    return VerticalSpan{span.lo, span.hi, n};
}

// Separating-axis test of an oriented box against a world-aligned one.
bool BoxOverlapsAabb(const Vec3& center, const Quat& rotation, const Vec3& half, const Aabb& box) {
    Vec3 ca = (box.min + box.max) * 0.5f;
    Vec3 ea = (box.max - box.min) * 0.5f;
    glm::mat3 axes = glm::mat3_cast(rotation);
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // glm matrices are indexed by column first, so r[i][j] is world component i of the
            // shape's axis j. The small addition below keeps near-parallel edges, whose cross
            // product is almost zero, from passing as separating axes.
            r[i][j] = axes[j][i];
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    Vec3 t = center - ca;
    // Face axes are unit length, so touching can be told apart there; the edge axes are
    // not normalised and only separate when clearly apart.
    auto separated = [](float distance, float reach) { return distance >= reach - kTouch; };

    for (int i = 0; i < 3; ++i) {
        float rb = half[0] * absR[i][0] + half[1] * absR[i][1] + half[2] * absR[i][2];
        if (separated(std::fabs(t[i]), ea[i] + rb)) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (separated(std::fabs(d), ra + half[j])) return false;
    }
    // The nine cross products of a world axis with a shape axis; they catch boxes that pass each
    // other edge to edge, which the six face axes can miss.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = half[j1] * absR[i][j2] + half[j2] * absR[i][j1];
            float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

NavShape NavShape::Box(const Vec3& center, const Vec3& size, bool walkable, const Quat& rotation) {
    NavShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = glm::abs(size) * 0.5f;
    s.walkable = walkable;
    return s;
}

NavShape NavShape::Sphere(const Vec3& center, float radius, bool walkable) {
    NavShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    s.walkable = walkable;
    return s;
}

NavShape NavShape::Capsule(const Vec3& center, float radius, float height, bool walkable,
                           const Quat& rotation) {
    NavShape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.rotation = rotation;
    s.radius = std::fabs(radius);
    // Height 2 and radius 0.5 give 0.5; a height below the diameter is clamped to 0, which leaves
    // a sphere.
    s.halfLength = std::max(std::fabs(height) * 0.5f - s.radius, 0.f);
    s.walkable = walkable;
    return s;
}

Aabb Bounds(const NavShape& s) {
    Vec3 reach(s.radius);
    switch (s.kind) {
        case NavShape::Kind::Box: {
            // Sums how far each turned axis reaches along the world axes: half extents 2, 1, 1
            // turned 90 degrees about Y give 1, 1, 2.
            glm::mat3 axes = glm::mat3_cast(s.rotation);
            reach = glm::abs(axes[0]) * s.halfExtents.x + glm::abs(axes[1]) * s.halfExtents.y +
                    glm::abs(axes[2]) * s.halfExtents.z;
            break;
        }
        case NavShape::Kind::Sphere:
            break;
        case NavShape::Kind::Capsule:
            reach += glm::abs(s.rotation * math::Up()) * s.halfLength;
            break;
    }
    return Aabb{s.center - reach, s.center + reach};
}

std::optional<VerticalSpan> CrossVertical(const NavShape& s, float x, float z) {
    switch (s.kind) {
        case NavShape::Kind::Box:
            return BoxSpan(s, x, z);
        case NavShape::Kind::Sphere: {
            float lo, hi;
            if (!SphereSpan(s.center, s.radius, x, z, lo, hi)) return std::nullopt;
            Vec3 n = s.radius > 0.f ? (Vec3(x, hi, z) - s.center) / s.radius : math::Up();
            return VerticalSpan{lo, hi, n};
        }
        case NavShape::Kind::Capsule:
            return CapsuleSpan(s, x, z);
    }
    return std::nullopt;
}

bool Overlaps(const NavShape& s, const Aabb& box) {
    switch (s.kind) {
        case NavShape::Kind::Box:
            return BoxOverlapsAabb(s.center, s.rotation, s.halfExtents, box);
        case NavShape::Kind::Sphere: {
            Vec3 nearest = glm::clamp(s.center, box.min, box.max);
            // Shrunk by kTouch so that mere contact does not count; a sphere no larger than that
            // overlaps nothing.
            float reach = std::max(s.radius - kTouch, 0.f);
            Vec3 d = s.center - nearest;
            return glm::dot(d, d) < reach * reach;
        }
        case NavShape::Kind::Capsule:
            return BoxOverlapsAabb(s.center, s.rotation,
                                   Vec3(s.radius, s.halfLength + s.radius, s.radius), box);
    }
    return false;
}

}  // namespace engine
