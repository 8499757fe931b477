// Walk to the current waypoint, then look around there; the next one is walked to after.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemy/State.h"

class AI_Manager;

class PatrolState : public State {
public:
    engine::Ref<AI_Manager> manager;
    std::vector<engine::Ref<engine::Transform>> _Waypoints;
    int _currentWaypointIndex = 0;

    static void Reflect(engine::TypeBuilder<PatrolState>& t);

    void Start() override;
    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    float _reachThreshold = 0.5f;
};
