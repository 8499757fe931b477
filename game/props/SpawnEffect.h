// Makes its object dissolve into view again and again: a designer curve drives the
// material's "_cutoff" over each fade-in, and a particle effect plays at each start.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

class SpawnEffect : public engine::Component {
public:
    float spawnEffectTime = 2.f;    // seconds of one fade-in; also the particle duration
    float pause = 1.f;              // seconds after a fade-in before the next starts
    engine::AnimationCurve fadeIn;  // fade progress 0..1 to the "_cutoff" value

    static void Reflect(engine::TypeBuilder<SpawnEffect>& t);

    void Start() override;
    void Update() override;

    // Game time since the current fade-in began (readable by tests and scenarios).
    float timer = 0.f;

private:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Renderer> _renderer;
    int shaderProperty = 0;
};
