/*
 * Update runs one timer through fade-in and pause, restarts it with a particle burst, and each
 * frame maps it through the curve into the material.
 */
#include "game/props/SpawnEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

using namespace engine;

void SpawnEffect::Reflect(TypeBuilder<SpawnEffect>& t) {
    t.Field("spawnEffectTime", &SpawnEffect::spawnEffectTime);
    t.Field("pause", &SpawnEffect::pause);
    t.Field("fadeIn", &SpawnEffect::fadeIn);
    t.Field("timer", &SpawnEffect::timer);
}
REGISTER_TYPE(SpawnEffect)

void SpawnEffect::Start() {
    shaderProperty = Material::PropertyToID("_cutoff");
    _renderer = GetComponent<Renderer>();
    ps = gameObject().GetComponentInChildren<ParticleSystem>();
    ps->duration = spawnEffectTime;
    ps->Play();
}

void SpawnEffect::Update() {
    if (timer < spawnEffectTime + pause) {
        timer += Time::deltaTime();
    } else {
        ps->Play();
        timer = 0.f;
    }
    // With times 2 and 1, timer 1 gives 0.5 and 2 to 3 holds at 1; a zero fade time gives 0
    // instead of dividing by zero.
    float p = spawnEffectTime == 0.f ? 0.f : math::Clamp01(timer / spawnEffectTime);
    _renderer->material().SetFloat(shaderProperty, fadeIn.Evaluate(p));
}
