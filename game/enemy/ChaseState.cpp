/*
 * Steers to the live position of the target copied on entry, while keeping a separate record of
 * where it was last in clear sight. Reach is measured to that record, and a cool-down that refills
 * at each clear sight decides when to give up. Reach is tested first, so an attack wins when both
 * hold in the same frame.
 */
#include "game/enemy/ChaseState.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/AttackState.h"
#include "game/enemy/Drive.h"
#include "game/enemy/LookAroundState.h"
#include "game/enemy/Sighting.h"

using namespace engine;

void ChaseState::Reflect(TypeBuilder<ChaseState>& t) {
    t.Base<State>();
    t.Field("manager", &ChaseState::manager);
    t.Field("HasBlendShape", &ChaseState::HasBlendShape);
    t.Field("BlendShapeRenderer", &ChaseState::BlendShapeRenderer);
    t.Field("coolDownTime", &ChaseState::coolDownTime);
    t.Field("remainingTime", &ChaseState::remainingTime);
    t.Field("EffectSource", &ChaseState::EffectSource);
    t.Field("ChaseClip", &ChaseState::ChaseClip);
}
REGISTER_TYPE(ChaseState)

void ChaseState::EnterState() {
    currentEnemy = manager->currentEnemy;
    remainingTime = coolDownTime;
    if (Transform* target = currentEnemy.get()) lastLocation = target->position();
    detectionLayer = manager->characterDetectionLayer;
    if (EffectSource) EffectSource->PlayOneShot(ChaseClip);
    SetBlendShape(0.f);
}

void ChaseState::RunCurrentState() {
    // The target only goes missing when the scene removed the player; the chase then
    // runs out its cool-down at the last seen position.
    Transform* target = currentEnemy.get();
    if (target) drive::SetDestination(*manager, target->position());
    drive::SetFloat(*manager, "Speed", 1.f);
    // Measured before the record is refreshed below, so the reach test uses the position stored by
    // an earlier run or on entry.
    const float d = math::Distance(transform().position(), lastLocation);
    // Without a target or an eye point the view counts as blocked. The inverted mask leaves the
    // detection layers out of the linecast, so colliders on them do not hide the player.
    const bool blocked =
        !target || !manager->LookPoint ||
        Physics::Linecast(manager->LookPoint->position(), target->position(), ~detectionLayer);
    if (blocked) {
        // With a cool-down of 5 s, 3 s behind a wall leave 2 s, and a single clear frame brings
        // back all 5.
        remainingTime -= Time::deltaTime();
    } else {
        lastLocation = target->position();
        remainingTime = coolDownTime;
    }
    if (d <= manager->maxAttackRange) {
        manager->ChangeState(manager->attackState.get());
    } else if (remainingTime <= 0.f) {
        ShowMonsterHint("The Monster Lost You");
        manager->ChangeState(manager->lookAroundState.get());
    }
}

void ChaseState::ExitState() {
    SetBlendShape(100.f);
}

// Drives blend shape 0 only: weight 0 from entry, 100 from exit on.
void ChaseState::SetBlendShape(float weight) {
    if (!HasBlendShape) return;
    if (SkinnedMeshRenderer* r = BlendShapeRenderer.get()) r->SetBlendShapeWeight(0, weight);
}
