// Conversions between the engine's maths types and Bullet's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    // Bullet takes w last, while the Quat constructor in ToQuat takes it first; a mixed-up order
    // would still compile and give a wrong rotation.
    return {q.x, q.y, q.z, q.w};
}
// Rotation and position only: no scale passes through here.
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics_detail
