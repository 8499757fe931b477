// Stand at a reached waypoint and watch for `waitTime` seconds, then patrol on.
#pragma once

#include "game/enemy/State.h"

class AI_Manager;

class LookAroundState : public State {
public:
    static void Reflect(engine::TypeBuilder<LookAroundState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    engine::Ref<AI_Manager> manager;
    float waitTime = 0.f;
    float remainingTime = 0.f;
};
