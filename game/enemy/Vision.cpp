/*
 * Decides whether a point lies in a view cone by comparing its angle from the forward direction
 * with half the field of view.
 */
#include "game/enemy/Vision.h"

#include <algorithm>
#include <cmath>

namespace vision {

float UnsignedAngle(const engine::Vec3& a, const engine::Vec3& b) {
    const double len = std::sqrt(static_cast<double>(glm::dot(a, a)) * glm::dot(b, b));
    if (len < 1e-15) return 0.f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(a, b)) / len, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

bool InsideCone(const engine::Vec3& offset, const engine::Vec3& forward, float fovDegrees) {
    const float length = glm::length(offset);
    const engine::Vec3 direction = length > 1e-5f ? offset / length : engine::Vec3(0.f);
    // A field of view of 90 accepts angles below 45 degrees.
    return UnsignedAngle(direction, forward) < fovDegrees * 0.5f;
}

}  // namespace vision
