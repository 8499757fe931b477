// Run after the player seen by the detection that started the chase; swing once the
// last seen position is within reach, give up after `coolDownTime` seconds out of sight.
#pragma once

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/enemy/State.h"

class AI_Manager;

class ChaseState : public State {
public:
    bool HasBlendShape = false;
    engine::Ref<engine::SkinnedMeshRenderer> BlendShapeRenderer;
    float coolDownTime = 0.f;
    float remainingTime = 0.f;
    engine::Ref<engine::AudioSource> EffectSource;
    engine::AssetRef<engine::AudioClip> ChaseClip;

    static void Reflect(engine::TypeBuilder<ChaseState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    void SetBlendShape(float weight);

    engine::Ref<AI_Manager> manager;
    engine::Ref<engine::Transform> currentEnemy;
    engine::LayerMask detectionLayer;
    engine::Vec3 lastLocation{0.f};
};
