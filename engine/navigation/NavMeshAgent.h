// NavMeshAgent: walks its object over the walkable grid to a destination.
//
// SetDestination is planned in a later frame: pathPending holds until the start of the next
// frame, when the navigation system plans it. The agent then follows the path's corners at
// `speed`, speeding up and braking at `acceleration`, and comes to rest `stoppingDistance`
// short of the end (keeping the path). It moves in game time only, keeps its object's origin
// `baseOffset` above the floor and turns the object toward its travel at `angularSpeed`.
//
// A stopped agent stands at once, keeps its path and leaves its object's rotation to others.
// A disabled agent does not move and forgets its path; enabled again, it is put back on the
// nearest walkable ground at its next step. Destroying the component removes the agent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavPath.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class NavGrid;
class NavigationSystem;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // metres per second
    float angularSpeed = 120.f;    // degrees per second
    float acceleration = 8.f;      // metres per second per second; 0 starts and stops at once
    float stoppingDistance = 0.f;  // metres short of the path's end
    float baseOffset = 0.f;        // height of the object's origin above the floor

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    void OnEnable() override;
    void OnDisable() override;

    // Asks for a path to the walkable ground nearest `target`. False, changing nothing, when
    // the agent is not active and enabled or no walkable ground lies within the snap distance
    // of the target or of the agent. Until the new path is planned the agent keeps to its
    // old one.
    bool SetDestination(const Vec3& target);
    // Drops the path and any request still pending; the agent stands.
    void ResetPath();
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // Puts the agent on the walkable ground nearest `position` and drops its path; false
    // (the agent stays) when there is none within the snap distance.
    bool Warp(const Vec3& position);

    bool pathPending() const { return pending_; }
    bool hasPath() const { return !corners_.empty(); }
    // Of the last planned request: Invalid when it found no path (the agent then stands).
    NavPathStatus pathStatus() const { return status_; }
    // The corners of the path being followed, on the floor.
    const std::vector<Vec3>& path() const { return corners_; }
    // The requested point until the path is planned, then the path's end on the floor.
    Vec3 destination() const { return destination_; }
    // Metres left along the path, over the ground plane; infinity while there is no path.
    float remainingDistance() const;
    // Metres per second moved in the last step.
    Vec3 velocity() const { return velocity_; }

    // One step, called by the navigation system at the start of each frame.
    void Tick(NavigationSystem& navigation, float dt);

private:
    Vec3 FloorPosition() const;
    void Settle(NavigationSystem& navigation);
    void Plan(NavigationSystem& navigation);
    void Move(const NavGrid& grid, float maxStep, float dt);
    void Turn(float dt);
    void Halt();
    float RemainingFrom(Vec2 at) const;

    bool stopped_ = false;
    bool pending_ = false;
    bool settle_ = false;  // put on walkable ground at the next step
    uint64_t requestFrame_ = 0;
    Vec3 request_{0.f};
    Vec3 destination_{0.f};
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<Vec3> corners_;
    std::vector<float> lengthAfter_;  // per corner: ground distance from it to the end
    size_t next_ = 0;                 // the corner walked toward
    float currentSpeed_ = 0.f;
    Vec3 velocity_{0.f};
};

}  // namespace engine
