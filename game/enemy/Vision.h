// The view-cone test of the monster's eye, apart from the physics queries around it.
#pragma once

#include "engine/core/Math.h"

namespace vision {

// The unsigned angle in degrees between two directions; 0 when either is (almost) zero,
// so a target at the eye itself counts as straight ahead.
float UnsignedAngle(const engine::Vec3& a, const engine::Vec3& b);
// Whether `offset` (target minus eye) lies strictly inside half of `fovDegrees` around
// `forward`: a target exactly on the cone's edge is not seen.
bool InsideCone(const engine::Vec3& offset, const engine::Vec3& forward, float fovDegrees);

}  // namespace vision
