/*
 * Static front for the engine's clock: reads go straight to the Clock, while the two setters go
 * through Engine. Nothing is stored here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Get().clock().delta();
}
float Time::unscaledDeltaTime() {
    return Engine::Get().clock().unscaledDelta();
}
double Time::time() {
    return Engine::Get().clock().time();
}
double Time::unscaledTime() {
    return Engine::Get().clock().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return Engine::Get().clock().realtime();
}
float Time::timeScale() {
    return Engine::Get().clock().timeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Get().SetTimeScale(scale);
}
// A constant, independent of time scale and frame rate: 0.02 makes 50 physics steps per second of
// game time.
float Time::fixedDeltaTime() {
    return kFixedStep;
}
int Time::targetFrameRate() {
    return Engine::Get().clock().targetFrameRate();
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Get().SetTargetFrameRate(fps);
}
uint64_t Time::frameCount() {
    return Engine::Get().clock().frame();
}

}  // namespace engine
