// Stand and watch for `waitTime` seconds, then patrol; a sighting starts the chase.
#pragma once

#include "game/enemy/State.h"

class AI_Manager;

class IdleState : public State {
public:
    bool StayIdle = false;

    static void Reflect(engine::TypeBuilder<IdleState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    engine::Ref<AI_Manager> manager;
    float waitTime = 0.f;
    float remainingTime = 0.f;
};
