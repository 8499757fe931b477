/*
 * Entering this state swings at once; each run then turns the monster toward the enemy captured on
 * entry and counts down a random wait. While the animator's "isAttacking" bool is true, neither a
 * new swing nor a state change happens. Once it is false the hit volume is disarmed, and when the
 * wait is over too, distance decides between another swing and the chase.
 */
#include "game/enemy/AttackState.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/ChaseState.h"
#include "game/enemy/Drive.h"

using namespace engine;

void AttackState::Reflect(TypeBuilder<AttackState>& t) {
    t.Base<State>();
    t.Field("manager", &AttackState::manager);
    t.Field("minWaitTime", &AttackState::minWaitTime);
    t.Field("maxWaitTime", &AttackState::maxWaitTime);
    t.Field("remainingTime", &AttackState::remainingTime);
    t.Field("effectSource", &AttackState::effectSource);
    t.Field("ScreamSfx", &AttackState::ScreamSfx);
    t.Field("AttackTrigger", &AttackState::AttackTrigger);
    t.Field("OnAttack", &AttackState::OnAttack);
}
REGISTER_TYPE(AttackState)

void AttackState::Attack() {
    if (effectSource) effectSource->PlayOneShot(ScreamSfx);
    if (GameObject* volume = AttackTrigger.get()) volume->SetActive(true);
    drive::SetTrigger(*manager, "Attack");
    remainingTime = Random::Range(minWaitTime, maxWaitTime);
    OnAttack.Invoke();
}

void AttackState::EnterState() {
    drive::SetFloat(*manager, "Speed", 0.f);
    Attack();
    drive::SetStopped(*manager, true);
    if (Transform* target = manager->currentEnemy.get()) transform().LookAt(target->position());
    Enemy = manager->currentEnemy;
}

void AttackState::RunCurrentState() {
    Transform* enemy = Enemy.get();
    const Vec3 own = transform().position();
    if (enemy) {
        Vec3 direction = math::Normalized(enemy->position() - own);
        // Dropping the height keeps the turn level, so the monster does not tilt toward a higher
        // or lower player.
        direction.y = 0.f;
        // Straight above or below: no horizontal heading to turn to.
        if (glm::dot(direction, direction) > 1e-10f) {
            // The cap at 1 stops a long frame from turning past the target: 0.02 s covers 4% of
            // the remaining turn, 0.5 s or more all of it.
            const float t = std::min(2.f * Time::deltaTime(), 1.f);
            transform().SetRotation(
                math::Slerp(transform().rotation(), math::LookRotation(direction), t));
        }
    }
    // The wait also runs during the swing, so it counts from the swing's start: a 2 s wait with a
    // 1.5 s swing leaves a 0.5 s pause.
    remainingTime -= Time::deltaTime();
    if (drive::GetBool(*manager, "isAttacking")) return;
    if (GameObject* volume = AttackTrigger.get(); volume && volume->activeSelf())
        volume->SetActive(false);
    if (remainingTime > 0.f) return;
    // A missing enemy counts as out of reach and leads to the chase.
    if (enemy && math::Distance(own, enemy->position()) <= manager->maxAttackRange)
        Attack();
    else
        manager->ChangeState(manager->chaseState.get());
}

void AttackState::ExitState() {
    drive::SetStopped(*manager, false);
}
