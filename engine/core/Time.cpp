/*
 * Reads and writes the clock fields of the Engine singleton and keeps no state of its own. The
 * fixed step is the exception: it is a compile-time constant that the time scale does not alter.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Get().delta_;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().unscaledDelta_;
}
double Time::time() {
    return Engine::Get().time_;
}
double Time::unscaledTime() {
    return Engine::Get().unscaledTime_;
}
double Time::realtimeSinceStartup() {
    return Engine::Get().realtime_;
}
float Time::timeScale() {
    return Engine::Get().timeScale_;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are clamped, so -1 is stored as 0 and pauses game time.
    Engine::Get().timeScale_ = scale < 0.f ? 0.f : scale;
}
float Time::fixedDeltaTime() {
    return kFixedStep;
}
int Time::targetFrameRate() {
    return Engine::Get().targetFrameRate_;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Get().targetFrameRate_ = fps;
}
uint64_t Time::frameCount() {
    return Engine::Get().frame_;
}

}  // namespace engine
