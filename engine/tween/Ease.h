// Easing curves, shared by code tweens and designer-made UI tweens: progress in 0..1 of a
// tween's time mapped to progress of its value. The back curves overshoot (in-back dips below
// 0 at the start, out-back passes 1 near the end); flash goes to the end and back once per
// two flashes; out-bounce lands in shrinking hops.
#pragma once

#include <cstdint>

namespace engine {

// The numbers are the codes scene files use for a designer-set ease.
enum class Ease : uint8_t {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,  // the default of every tween
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InBack = 10,
    OutBack = 11,
    OutBounce = 12,
    Flash = 13,
};

// How a tween of more than one loop runs its loops. The numbers are scene-file codes.
enum class LoopType : uint8_t {
    Restart = 0,  // every loop runs start to end
    Yoyo = 1,     // loops alternate start to end and end back to start
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back curves overshoot (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// The overshoot an ease uses when none is given: the back amount for the back curves, one
// flash for Flash (so it runs start to end at a steady speed), unused by the others.
float DefaultOvershoot(Ease ease);

// `t` is clamped to 0..1. For the back curves `overshoot` is the back amount. For Flash it
// is the number of flashes (legs start-to-end or end-to-start; rounded, at least 1) and
// `period` in -1..1 weights them: 0 every flash reaches the end, above 0 later flashes
// are weaker, below 0 earlier ones are.
float Evaluate(Ease ease, float t, float overshoot, float period);
// With the ease's default overshoot and period 0.
float Evaluate(Ease ease, float t);

}  // namespace engine
