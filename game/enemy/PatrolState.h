// Walk to the current waypoint, then look around there; the next one is walked to after.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "game/enemy/State.h"

class AI_Manager;

class PatrolState : public State {
public:
    engine::Ref<AI_Manager> manager;
    std::vector<engine::Ref<engine::Transform>> _Waypoints;
    int _currentWaypointIndex = 0;

    static void Reflect(engine::TypeBuilder<PatrolState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    float _reachThreshold = 0.5f;
};
