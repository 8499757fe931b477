/*
 * Start records the light's intensity and launches an endless routine that nudges it toward a
 * fresh random target, then waits.
 */
#include "game/props/LightFlicker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void LightFlicker::Reflect(TypeBuilder<LightFlicker>& t) {
    t.Field("maximumDim", &LightFlicker::maximumDim);
    t.Field("maximumBoost", &LightFlicker::maximumBoost);
    t.Field("speed", &LightFlicker::speed);
    t.Field("strength", &LightFlicker::strength);
}
REGISTER_TYPE(LightFlicker)

void LightFlicker::Start() {
    source = GetComponent<Light>();
    initialIntensity = source->intensity;
    StartRoutine(Flicker());
}

Routine LightFlicker::Flicker() {
    while (true) {
        float target =
            Random::Range(initialIntensity - maximumDim, initialIntensity + maximumBoost);
        // The step is a share of the remaining gap: strength 10 in a 0.02 s frame closes 0.2 of
        // it; clamping at 1 stops overshoot.
        float f = math::Clamp01(strength * Time::deltaTime());
        source->intensity += (target - source->intensity) * f;
        co_await Wait(speed);
    }
}
