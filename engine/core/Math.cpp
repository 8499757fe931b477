/*
 * Builds, blends and measures rotations, with the scalar and vector helpers they need. Angles are
 * degrees at the interface and radians inside. FromEuler and ToEuler depend on the same
 * multiplication order, so changing one means changing the other. The interpolators clamp t to
 * 0..1 and do not extrapolate.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine::math {

Quat Identity() {
    // This constructor takes w first, then x, y, z.
    return Quat(1.f, 0.f, 0.f, 0.f);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat FromEuler(const Vec3& d) {
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return AngleAxis(d.y, Up()) * AngleAxis(d.x, Right()) * AngleAxis(d.z, Forward());
}

namespace {
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0.f) w += 360.f;
    // Values within 0.0001 of a full turn become 0, so rounding cannot report 359.99997 for no
    // rotation. An input of -90 gives 270.
    if (w >= 360.f - 1e-4f) w = 0.f;
    return w;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
    // q = Ry * Rx * Rz; read pitch from the rotated forward's Y, then yaw and roll.
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // Columns are the rotated axes: m[0] right, m[1] up, m[2] forward.
    float sinPitch = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sinPitch = Clamp(sinPitch, -1.f, 1.f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis, so yaw takes both:
        // pitch 90, yaw 30, roll 10 reads back as yaw 20, roll 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.f;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    // A zero direction has no rotation to give, so it yields identity.
    if (Magnitude(f) < 1e-6f) return Identity();
    Vec3 r = glm::cross(up, f);
    if (Magnitude(r) < 1e-6f) r = glm::cross(Vec3(0.f, 0.f, 1.f) == f ? Right() : Forward(), f);
    r = glm::normalize(r);
    // Recomputed from f and r so that the three axes are perpendicular even when `up` was tilted
    // towards f.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b takes the shorter way round.
    Quat bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                               a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = Clamp(d, 0.f, 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target prevents overshoot: from 9 to 10 by 3 gives 10, while from 2 gives 5.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = Magnitude(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float Magnitude(const Vec3& v) {
    return glm::length(v);
}
Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > 1e-9f ? v / len : Vec3(0.f);
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, but never drops below 1e-6,
    // so values near zero can match.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace engine::math
