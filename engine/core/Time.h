// Game time: the frame delta is the real delta (capped at 1/3 s) times the time scale;
// at time scale 0 everything counted in game time stands still while frames still run.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    // Seconds of game time since the engine started.
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Length of one physics step in game time.
    static float fixedDeltaTime();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static uint64_t frameCount();
    static constexpr float kMaxDelta = 1.f / 3.f;
    static constexpr float kFixedStep = 0.02f;
};

}  // namespace engine
