// AnimationCurve: a designer curve of keys joined by cubic Hermite segments; before the
// first key and after the last the curve holds the end value.
#pragma once

#include <vector>

#include "engine/reflect/TypeFwd.h"

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving at the key
    float outTangent = 0.f;  // slope leaving the key
    static void Reflect(TypeBuilder<Keyframe>& t);
};

struct AnimationCurve {
    std::vector<Keyframe> keys;  // in increasing time
    static void Reflect(TypeBuilder<AnimationCurve>& t);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace engine
