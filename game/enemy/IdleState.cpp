/*
 * Stands at zero speed, runs the manager's vision test on each run, and leaves for the chase on a
 * sighting or for patrol once the countdown drops below zero.
 */
#include "game/enemy/IdleState.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/Drive.h"
#include "game/enemy/PatrolState.h"
#include "game/enemy/Sighting.h"

using namespace engine;

void IdleState::Reflect(TypeBuilder<IdleState>& t) {
    t.Base<State>();
    t.Field("manager", &IdleState::manager);
    t.Field("waitTime", &IdleState::waitTime);
    t.Field("remainingTime", &IdleState::remainingTime);
    t.Field("StayIdle", &IdleState::StayIdle);
}
REGISTER_TYPE(IdleState)

void IdleState::EnterState() {
    remainingTime = waitTime;
    drive::SetBool(*manager, "Idle", true);
    drive::SetFloat(*manager, "Speed", 0.f);
}

void IdleState::RunCurrentState() {
    // Returning before the vision test means a monster held idle neither spots the player nor
    // counts down.
    if (StayIdle) return;
    manager->DetectEnemy();
    remainingTime -= Time::deltaTime();
    // The sighting is tested first, so it wins over a countdown that ends in the same frame.
    if (manager->EnemyDetected) {
        ChaseOnSighting(*manager);
    } else if (remainingTime < 0.f) {
        remainingTime = waitTime;
        manager->ChangeState(manager->patrolState.get());
    }
}

void IdleState::ExitState() {
    drive::SetBool(*manager, "Idle", false);
}
