// Keeps a frame loop at Time::targetFrameRate() (when it is above 0) and measures the real
// time between frames for Engine::Frame.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    FramePacer();
    // Sleeps until the target frame time since the previous call has passed (not at all
    // without a target), then returns the real seconds since the previous call.
    float Pace();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

}  // namespace engine
