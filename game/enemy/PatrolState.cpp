/*
 * Covers one leg of a waypoint loop per visit: entry sends the agent off, and arrival advances the
 * index before switching to look around, so the next entry starts the next leg. The vision test
 * comes first and works even with no waypoints.
 */
#include "game/enemy/PatrolState.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/Drive.h"
#include "game/enemy/LookAroundState.h"
#include "game/enemy/Sighting.h"

using namespace engine;

void PatrolState::Reflect(TypeBuilder<PatrolState>& t) {
    t.Base<State>();
    t.Field("manager", &PatrolState::manager);
    t.Field("_Waypoints", &PatrolState::_Waypoints);
    t.Field("_currentWaypointIndex", &PatrolState::_currentWaypointIndex);
}
REGISTER_TYPE(PatrolState)

void PatrolState::EnterState() {
    drive::SetFloat(*manager, "Speed", 0.5f);
    if (_Waypoints.empty()) return;
    // A leg cut short by a sighting leaves the index alone, so the next patrol heads for the same
    // waypoint again.
    if (Transform* waypoint = _Waypoints[_currentWaypointIndex].get())
        drive::SetDestination(*manager, waypoint->position());
}

void PatrolState::RunCurrentState() {
    manager->DetectEnemy();
    if (manager->EnemyDetected) {
        ChaseOnSighting(*manager);
        return;
    }
    if (_Waypoints.empty()) return;
    if (drive::PathPending(*manager)) return;
    Transform* waypoint = _Waypoints[_currentWaypointIndex].get();
    if (!waypoint) return;
    if (math::Distance(transform().position(), waypoint->position()) <= _reachThreshold) {
        // The remainder closes the loop: with 3 waypoints, index 2 is followed by 0.
        _currentWaypointIndex = (_currentWaypointIndex + 1) % static_cast<int>(_Waypoints.size());
        manager->ChangeState(manager->lookAroundState.get());
    }
}

void PatrolState::ExitState() {
    // Drops the destination so that the agent does not keep walking to it in the next state.
    drive::ResetPath(*manager);
}
