/*
 * Takes the agent out of action and sets the animator's "Stun" bool until a countdown ends, then
 * switches to idle, firing a scene event at either end. The first stun that finds a live tutorial
 * also moves it on by one step.
 */
#include "game/enemy/StunState.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/Drive.h"
#include "game/enemy/IdleState.h"
#include "game/level/TutorialManager.h"

using namespace engine;

void StunState::Reflect(TypeBuilder<StunState>& t) {
    t.Base<State>();
    t.Field("manager", &StunState::manager);
    t.Field("waitTime", &StunState::waitTime);
    t.Field("remainingTime", &StunState::remainingTime);
    t.Field("OnStun", &StunState::OnStun);
    t.Field("OnExitStun", &StunState::OnExitStun);
    t.Field("StayStunned", &StunState::StayStunned);
}
REGISTER_TYPE(StunState)

void StunState::EnterState() {
    if (!TutorialIsStunned) {
        if (TutorialManager* tutorial = TutorialManager::instance.get()) {
            tutorial->NextTutorial();
            // Set only when a tutorial was there to advance, so a stun without one leaves the step
            // for a later stun.
            TutorialIsStunned = true;
        }
    }
    remainingTime = waitTime;
    // The stop is set before the agent is disabled, and exit enables it before lifting the stop,
    // so both reach an enabled agent.
    drive::SetStopped(*manager, true);
    drive::SetAgentEnabled(*manager, false);
    drive::SetBool(*manager, "Stun", true);
    OnStun.Invoke();
}

void StunState::RunCurrentState() {
    // This freezes the countdown, which goes on from the same value once the flag is cleared.
    if (StayStunned) return;
    drive::SetFloat(*manager, "Speed", 0.f);
    remainingTime -= Time::deltaTime();
    if (remainingTime < 0.f) {
        remainingTime = waitTime;
        manager->ChangeState(manager->idleState.get());
    }
}

void StunState::ExitState() {
    drive::SetAgentEnabled(*manager, true);
    drive::SetStopped(*manager, false);
    drive::SetBool(*manager, "Stun", false);
    OnExitStun.Invoke();
}
