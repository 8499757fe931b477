/*
 * Evaluates each easing curve directly from clamped progress, with no state. The Out curves work
 * on the distance left to the end, and the InOut curves join two halves at t = 0.5.
 */
#include "engine/ui/UIEase.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Sets the overshoot: InBack dips to about -0.1 near t = 0.42, and OutBack mirrors it with a peak
// of about 1.1.
constexpr float kBack = 1.70158f;

// Four parabolas, each shifted to its own low point, and they meet at 1. At t = 2/d the second
// gives 0.25 + 0.75 = 1, where the third takes over.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateUIEase(UIEase ease, float t) {
    t = math::Clamp01(t);
    const float pi = math::kPi;
    switch (ease) {
        case UIEase::Linear:
            return t;
        case UIEase::InSine:
            return 1.f - std::cos(t * pi * 0.5f);
        case UIEase::OutSine:
            return std::sin(t * pi * 0.5f);
        case UIEase::InOutSine:
            return 0.5f * (1.f - std::cos(pi * t));
        case UIEase::InQuad:
            return t * t;
        case UIEase::OutQuad:
            return t * (2.f - t);
        case UIEase::InOutQuad:
            // The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case UIEase::InCubic:
            return t * t * t;
        case UIEase::OutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case UIEase::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case UIEase::InBack:
            return t * t * ((kBack + 1.f) * t - kBack);
        case UIEase::OutBack: {
            float u = t - 1.f;
            return 1.f + u * u * ((kBack + 1.f) * u + kBack);
        }
        case UIEase::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace engine
