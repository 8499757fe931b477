/*
 * Turns a tween's time progress into value progress with stateless curves. The two-argument
 * Evaluate fills in the default overshoot and a zero period, then calls the other, which clamps
 * the time before it picks a curve. Flash and OutBounce rely on that clamp and do not check t
 * themselves.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

float Flash(float t, float flashes, float period) {
    const int legs = std::max(1, static_cast<int>(flashes + 0.5f));
    if (legs == 1) return t;
    const float x = t * static_cast<float>(legs);
    // At t = 1, x equals legs and the min keeps the last leg, fully run: an odd count ends at its
    // peak, an even count at 0.
    const int leg = std::min(legs - 1, static_cast<int>(std::floor(x)));
    const float along = x - static_cast<float>(leg);
    const float height = leg % 2 == 0 ? along : 1.f - along;

    // A rise and the fall after it share one amplitude, so the curve stays continuous.
    const int pairs = (legs + 1) / 2;
    const int pair = leg / 2;
    const float p = std::clamp(period, -1.f, 1.f);
    // Counts pairs from the end that keeps full strength. With 4 flashes, period 0.5 gives
    // amplitudes 1 and 0.75, and -0.5 gives 0.75 and 1.
    const int weakened = p >= 0.f ? pair : pairs - 1 - pair;
    const float amplitude = 1.f - std::fabs(p) * static_cast<float>(weakened) / pairs;
    return height * amplitude;
}

// Four parabolic hops, each landing at 1, of 1/4, 1/16 and 1/64 of the first's height.
float OutBounce(float t) {
    constexpr float kCurve = 7.5625f, kSpan = 2.75f;
    if (t < 1.f / kSpan) return kCurve * t * t;
    if (t < 2.f / kSpan) {
        // The shift centres the parabola on this hop's lowest point; at both edges the square adds
        // 0.25 to 0.75, so neighbouring hops meet at 1.
        t -= 1.5f / kSpan;
        return kCurve * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kCurve * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kCurve * t * t + 0.984375f;
}

}  // namespace

float DefaultOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
            return kBackOvershoot;
        case Ease::Flash:
            return 1.f;
        default:
            return 0.f;
    }
}

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, DefaultOvershoot(ease), 0.f);
}

float Evaluate(Ease ease, float t, float overshoot, float period) {
    t = std::clamp(t, 0.f, 1.f);
    constexpr float kHalfPi = math::kPi / 2.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(t * math::kPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::InBack:
            return t * t * ((overshoot + 1.f) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            // InBack turned half round, 1 - InBack(1 - t), with u running from -1 to 0.
            return 1.f + u * u * ((overshoot + 1.f) * u + overshoot);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::Flash:
            return Flash(t, overshoot, period);
    }
    // Reached by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace engine
