// Flickers the light on its own object: every `speed` seconds the intensity moves toward a
// random target around the intensity it had on the first frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/Light.h"

class LightFlicker : public engine::Component {
public:
    float maximumDim = 0.f;    // how far below the start intensity a target may lie
    float maximumBoost = 0.f;  // how far above it
    float speed = 0.f;         // seconds of game time between two changes
    float strength = 0.f;      // how fast each change moves toward its target

    static void Reflect(engine::TypeBuilder<LightFlicker>& t);

    void Start() override;

private:
    engine::Routine Flicker();

    engine::Ref<engine::Light> source;
    float initialIntensity = 0.f;
};
