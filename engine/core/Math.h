// Vector and rotation types. Axes as designers expect them: +X right, +Y up, +Z forward.
// Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw); positive yaw
// turns right and positive pitch looks down.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

inline Vec3 Forward() {
    return {0.f, 0.f, 1.f};
}
inline Vec3 Right() {
    return {1.f, 0.f, 0.f};
}
inline Vec3 Up() {
    return {0.f, 1.f, 0.f};
}

Quat Identity();
Quat FromEuler(const Vec3& degrees);
// Euler angles in [0, 360) for each axis, the inverse of FromEuler.
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float from, float to);
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);  // zero stays zero
bool Approximately(float a, float b);

}  // namespace math
}  // namespace engine
