// The frame loop's clock: game time (scaled), unscaled time, real time, the frame count and
// the physics steps owed. The engine advances it; everyone else reads it through
// Engine::clock() or Time.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtime() const { return realtime_; }
    float delta() const { return delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    int targetFrameRate() const { return targetFrameRate_; }
    uint64_t frame() const { return frame_; }

    // Negative scales count as 0.
    void SetTimeScale(float scale);
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Starts a frame with this much real time elapsed since the last one.
    void BeginFrame(float realDelta);
    // Adds this frame's game time to the physics accumulator and takes the whole fixed
    // steps it holds. A frame owing more than kMaxFixedSteps takes that many and forgets
    // the rest, so that one long stall does not snowball into ever longer frames.
    int TakeFixedSteps();

    static constexpr int kMaxFixedSteps = 20;

private:
    double time_ = 0.0, unscaledTime_ = 0.0, realtime_ = 0.0;
    float delta_ = 0.f, unscaledDelta_ = 0.f, timeScale_ = 1.f;
    double fixedAccumulator_ = 0.0;
    int targetFrameRate_ = -1;
    uint64_t frame_ = 0;
};

}  // namespace engine
