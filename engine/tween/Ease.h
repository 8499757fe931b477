// Easing curves: progress in 0..1 of a tween's time mapped to progress of its value.
// Back overshoots past 1; flash goes to the end and back once per two flashes.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    OutBack,
    Flash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far out-back overshoots (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// The overshoot an ease uses when none is given: the back amount for OutBack, one flash
// for Flash (so it runs start to end at a steady speed), unused by the others.
float DefaultOvershoot(Ease ease);

// `t` is clamped to 0..1. For OutBack `overshoot` is the back amount. For Flash it is the
// number of flashes (legs start-to-end or end-to-start; rounded, at least 1) and
// `period` in -1..1 weights them: 0 every flash reaches the end, above 0 later flashes
// are weaker, below 0 earlier ones are.
float Evaluate(Ease ease, float t, float overshoot, float period);

}  // namespace engine
