// The monster's brain: runs the current state every frame, switches states, tests whether
// the player is in sight, plays footsteps from the walk and run clips, and offers the stun
// and the permanent stop to designer events (and the stun grenade).
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeFwd.h"
#include "game/enemy/State.h"

class IdleState;
class ChaseState;
class LookAroundState;
class PatrolState;
class StunState;
class AttackState;

class AI_Manager : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> EffectSource;
    std::vector<engine::AssetRef<engine::AudioClip>> FootSteps;
    engine::LayerMask characterDetectionLayer;
    engine::Ref<engine::Transform> LookPoint;
    engine::Ref<engine::Transform> currentEnemy;
    bool EnemyDetected = false;
    float fovAngle = 0.f;
    float detectionRadius = 0.f;
    float maxAttackRange = 0.f;
    engine::Ref<IdleState> idleState;
    engine::Ref<ChaseState> chaseState;
    engine::Ref<LookAroundState> lookAroundState;
    engine::Ref<PatrolState> patrolState;
    engine::Ref<StunState> stunState;
    engine::Ref<AttackState> attackState;
    bool PlayerInvisible = false;

    static void Reflect(engine::TypeBuilder<AI_Manager>& t);

    void Start() override;
    void Update() override;

    // Exit of the current state (skipped when there is none), switch, enter of `state`.
    // No guard: the current state given again is left and entered again. Ignored for a
    // null state and after Caught, when the monster has stopped for good.
    void ChangeState(State* state);
    void DetectEnemy();
    State* CheckCurrentState() const { return currentState.get(); }
    void StunAI();
    // Removes the agent, shows "Caught" and stops the brain for the rest of the scene.
    void Caught();
    // Plays the footstep clips in list order; nothing with an empty list.
    void OnFootStep();

private:
    void RunStateMachine();

    engine::Ref<State> currentState;
    int footStep = 0;
    engine::LayerMask obsticleLayer;
    bool isDebug = false;
    bool caught_ = false;
    std::vector<engine::Ref<engine::Collider>> seen_;  // reused by every vision test
};
