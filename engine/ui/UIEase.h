// Easing curves for UI tweens: progress 0..1 in, eased progress out (the back curves leave
// 0..1 on the way).
#pragma once

namespace engine {

enum class UIEase {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InBack = 10,
    OutBack = 11,
    OutBounce = 12,
};

float EvaluateUIEase(UIEase ease, float t);

}  // namespace engine
