// Stunned (by the stun grenade or a designer event): the agent is switched off for
// `waitTime` seconds, then the monster idles. A stun while stunned starts it afresh.
#pragma once

#include "engine/core/SceneEvent.h"
#include "game/enemy/State.h"

class AI_Manager;

class StunState : public State {
public:
    engine::SceneEvent OnStun;
    engine::SceneEvent OnExitStun;
    bool StayStunned = false;

    static void Reflect(engine::TypeBuilder<StunState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    engine::Ref<AI_Manager> manager;
    float waitTime = 0.f;
    float remainingTime = 0.f;
    bool TutorialIsStunned = false;
};
