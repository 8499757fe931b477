/*
 * Pauses the monster with its agent stopped and "Idle" set, looking for the player before each
 * step of the countdown. Besides patrol, the chase also leads here when it gives up.
 */
#include "game/enemy/LookAroundState.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/Drive.h"
#include "game/enemy/PatrolState.h"
#include "game/enemy/Sighting.h"

using namespace engine;

void LookAroundState::Reflect(TypeBuilder<LookAroundState>& t) {
    t.Base<State>();
    t.Field("manager", &LookAroundState::manager);
    t.Field("waitTime", &LookAroundState::waitTime);
    t.Field("remainingTime", &LookAroundState::remainingTime);
}
REGISTER_TYPE(LookAroundState)

void LookAroundState::EnterState() {
    drive::SetBool(*manager, "Idle", true);
    drive::SetStopped(*manager, true);
    remainingTime = waitTime;
}

void LookAroundState::RunCurrentState() {
    manager->DetectEnemy();
    if (manager->EnemyDetected) {
        ChaseOnSighting(*manager);
        // The state has already been switched; going on could ask for a second switch, to patrol,
        // in the same frame.
        return;
    }
    remainingTime -= Time::deltaTime();
    if (remainingTime <= 0.f) manager->ChangeState(manager->patrolState.get());
}

void LookAroundState::ExitState() {
    drive::SetBool(*manager, "Idle", false);
    // The next state moves through the same agent, so the stop set on entry has to be lifted here.
    drive::SetStopped(*manager, false);
}
