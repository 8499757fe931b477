/*
 * Holds the monster still with the animator's "Catch" bool set until a countdown ends, then hands
 * over to patrol. Entry sets the bool, stops the agent and fills the countdown; exit clears the
 * bool and releases the agent, which patrol needs in order to walk.
 */
#include "game/enemy/CatchState.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/Drive.h"
#include "game/enemy/PatrolState.h"

using namespace engine;

void CatchState::Reflect(TypeBuilder<CatchState>& t) {
    t.Base<State>();
    t.Field("manager", &CatchState::manager);
    t.Field("waitTime", &CatchState::waitTime);
    t.Field("remainingTime", &CatchState::remainingTime);
    t.Field("effectSource", &CatchState::effectSource);
    t.Field("ScreamSfx", &CatchState::ScreamSfx);
}
REGISTER_TYPE(CatchState)

void CatchState::EnterState() {
    if (effectSource) effectSource->PlayOneShot(ScreamSfx);
    drive::SetBool(*manager, "Catch", true);
    drive::SetStopped(*manager, true);
    remainingTime = waitTime;
    // Entered with nobody seen yet, the catch keeps its facing.
    if (Transform* target = manager->currentEnemy.get()) transform().LookAt(target->position());
}

void CatchState::RunCurrentState() {
    remainingTime -= Time::deltaTime();
    // Tested after the subtraction, so a `waitTime` of 0 ends the catch on its first run.
    if (remainingTime <= 0.f) manager->ChangeState(manager->patrolState.get());
}

void CatchState::ExitState() {
    drive::SetBool(*manager, "Catch", false);
    drive::SetStopped(*manager, false);
}
