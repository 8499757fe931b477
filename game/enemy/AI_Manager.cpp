/*
 * Runs a state machine and offers a sight test. Update runs the current state each frame, and
 * after Start every switch goes through ChangeState. DetectEnemy leaves its result in
 * EnemyDetected and currentEnemy for others to read. Caught sets caught_, which blocks all later
 * switches.
 */
#include "game/enemy/AI_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AttackState.h"
#include "game/enemy/ChaseState.h"
#include "game/enemy/IdleState.h"
#include "game/enemy/LookAroundState.h"
#include "game/enemy/PatrolState.h"
#include "game/enemy/StunState.h"
#include "game/enemy/Vision.h"

using namespace engine;

void AI_Manager::Reflect(TypeBuilder<AI_Manager>& t) {
    t.Field("currentState", &AI_Manager::currentState);
    t.Field("agent", &AI_Manager::agent);
    t.Field("anim", &AI_Manager::anim);
    t.Field("EffectSource", &AI_Manager::EffectSource);
    t.Field("FootSteps", &AI_Manager::FootSteps);
    t.Field("characterDetectionLayer", &AI_Manager::characterDetectionLayer);
    t.Field("obsticleLayer", &AI_Manager::obsticleLayer);
    t.Field("LookPoint", &AI_Manager::LookPoint);
    t.Field("currentEnemy", &AI_Manager::currentEnemy);
    t.Field("EnemyDetected", &AI_Manager::EnemyDetected);
    t.Field("fovAngle", &AI_Manager::fovAngle);
    t.Field("detectionRadius", &AI_Manager::detectionRadius);
    t.Field("maxAttackRange", &AI_Manager::maxAttackRange);
    t.Field("idleState", &AI_Manager::idleState);
    t.Field("chaseState", &AI_Manager::chaseState);
    t.Field("lookAroundState", &AI_Manager::lookAroundState);
    t.Field("patrolState", &AI_Manager::patrolState);
    t.Field("stunState", &AI_Manager::stunState);
    t.Field("attackState", &AI_Manager::attackState);
    t.Field("PlayerInvisible", &AI_Manager::PlayerInvisible);
    t.Field("isDebug", &AI_Manager::isDebug);
    t.Method("ChangeState", &AI_Manager::ChangeState);
    t.Method("StunAI", &AI_Manager::StunAI);
    t.Method("Caught", &AI_Manager::Caught);
    t.Method("OnFootStep", &AI_Manager::OnFootStep);
}
REGISTER_TYPE(AI_Manager)

void AI_Manager::Start() {
    // A state set before Start, for instance by an early ChangeState, is kept and not replaced by
    // idleState.
    if (currentState || !idleState) return;
    currentState = idleState.get();
    currentState->EnterState();
}

void AI_Manager::Update() {
    RunStateMachine();
}

void AI_Manager::RunStateMachine() {
    if (State* state = currentState.get()) state->RunCurrentState();
}

void AI_Manager::ChangeState(State* state) {
    if (!state || caught_) return;
    if (State* old = currentState.get()) old->ExitState();
    // Updated before EnterState, so a state that switches again from its own EnterState is exited
    // in turn, and the nested switch stands.
    currentState = state;
    state->EnterState();
}

// A collider counts as seen when it lies within detectionRadius of the eye, inside the view cone,
// and with no obstacle on the line to it. The first one to pass is taken, which need not be the
// nearest. When none passes, the previous sighting is cleared.
void AI_Manager::DetectEnemy() {
    if (PlayerInvisible || !LookPoint) return;
    const Vec3 eye = LookPoint->position();
    const Vec3 forward = LookPoint->forward();
    Physics::OverlapSphere(eye, detectionRadius, seen_, characterDetectionLayer);
    for (const Ref<Collider>& c : seen_) {
        Collider* collider = c.get();
        if (!collider) continue;
        // The cone and line tests aim at this single point, not at the collider's whole shape.
        const Vec3 target = collider->transform().position();
        if (!vision::InsideCone(target - eye, forward, fovAngle)) continue;
        if (Physics::Linecast(eye, target, obsticleLayer)) continue;
        EnemyDetected = true;
        currentEnemy = &collider->transform();
        return;
    }
    EnemyDetected = false;
    currentEnemy.reset();
}

// Without a stunState this passes null, which ChangeState ignores.
void AI_Manager::StunAI() {
    ChangeState(stunState.get());
}

void AI_Manager::Caught() {
    if (caught_) return;
    // From here on ChangeState refuses every request, including one from StunAI, and a second
    // Caught returns at once.
    caught_ = true;
    if (NavMeshAgent* a = agent.get()) {
        a->SetEnabled(false);
        Destroy(a);
    }
    if (anim) anim->SetBool("Caught", true);
    SetEnabled(false);
}

void AI_Manager::OnFootStep() {
    if (FootSteps.empty()) return;
    // Brings the index back into range if the list has become shorter: with footStep at 3 and two
    // clips left, playback restarts at 0.
    if (footStep < 0 || footStep >= static_cast<int>(FootSteps.size())) footStep = 0;
    if (EffectSource) EffectSource->PlayOneShot(FootSteps[footStep]);
    // Wraps after the last clip, so three clips play as 0, 1, 2, 0. The index advances even when
    // there is no EffectSource.
    footStep = footStep < static_cast<int>(FootSteps.size()) - 1 ? footStep + 1 : 0;
}
