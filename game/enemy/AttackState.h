// Swing at the player: scream, arm the hit volume, trigger the swing animation; between
// swings face the player and, once the swing is over and the wait has run out, swing
// again while the player is in reach or chase otherwise.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "game/enemy/State.h"

class AI_Manager;

class AttackState : public State {
public:
    engine::SceneEvent OnAttack;

    static void Reflect(engine::TypeBuilder<AttackState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    void Attack();

    engine::Ref<AI_Manager> manager;
    float minWaitTime = 0.f;
    float maxWaitTime = 0.f;
    float remainingTime = 0.f;
    engine::Ref<engine::AudioSource> effectSource;
    engine::AssetRef<engine::AudioClip> ScreamSfx;
    engine::Ref<engine::Transform> Enemy;
    engine::Ref<engine::GameObject> AttackTrigger;
};
