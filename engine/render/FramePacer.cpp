/*
 * Sleeps until one frame interval after the previous return, if the target rate is positive, and
 * returns the real seconds passed.
 */
#include "engine/render/FramePacer.h"

#include <thread>

#include "engine/core/Time.h"

namespace engine {

FramePacer::FramePacer() : last_(Clock::now()) {}

float FramePacer::Pace() {
    int fps = Time::targetFrameRate();
    if (fps > 0) {
        auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(1.0 / fps));
        // At 50 fps, a frame that took 12 ms sleeps about 8 ms; an overdue one does not wait.
        std::this_thread::sleep_until(due);
    }
    Clock::time_point now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return elapsed;
}

}  // namespace engine
