// TweenHandle: names one tween for chained settings. A handle to a tween that has ended
// (completed, killed, or its target destroyed) does nothing.
//
//   Tween::LocalMove(model, downPos, 0.75f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // `overshoot` and `period` as in Evaluate (Ease.h).
    TweenHandle& SetEase(Ease ease, float overshoot, float period = 0.f);
    // `loops` counts whole runs of the duration: 2 yoyo loops go there and back;
    // -1 loops forever (and never completes).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the value the target has when the tween starts.
    TweenHandle& SetRelative(bool relative = true);
    // Called once when the last loop ends; not when killed or when the target dies.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Stops the tween where it stands, without completing it.
    void Kill();
    bool active() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t slot, uint32_t id) : slot_(slot), id_(id) {}
    uint32_t slot_ = 0;
    uint32_t id_ = 0;  // 0: no tween
};

}  // namespace engine
