// The light falloff rules, shared by Light::IlluminationAt and (as GLSL) by the shader.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine::light_model {

// Smoothly 1 at the light and 0 at `range` and beyond.
inline float RangeFalloff(float distance, float range) {
    if (range <= 0.f) return 0.f;
    float x = math::Clamp01(1.f - (distance * distance) / (range * range));
    return x * x;
}

// 1 well inside the cone, 0 outside it, with a soft edge over the outer half of the angle:
// a torch's pool of light fades out instead of ending in a hard ring.
inline float CosOuter(float spotAngle) {
    return std::cos(0.5f * spotAngle * math::kDeg2Rad);
}
inline float CosInner(float spotAngle) {
    return std::cos(0.25f * spotAngle * math::kDeg2Rad);
}
inline float SpotFactor(float cosAngle, float spotAngle) {
    float outer = CosOuter(spotAngle), inner = CosInner(spotAngle);
    float t = math::Clamp01((cosAngle - outer) / std::max(inner - outer, 1e-4f));
    return t * t * (3.f - 2.f * t);
}

}  // namespace engine::light_model
