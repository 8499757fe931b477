/*
 * Moves an object along planned corners, one step per Tick. A request only stores its target; a
 * Tick in a later frame turns it into corners_, lengthAfter_ and next_, and Move then spends each
 * frame's travel along them. Those three change together: next_ must index both vectors whenever
 * corners_ is not empty. Distances and braking are measured over the ground plane, while height
 * comes from the grid.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

constexpr float kArrived = 1e-4f;  // metres: closer than this to the stop point is there

Vec2 Flat(const Vec3& p) {
    return {p.x, p.z};
}

}  // namespace

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed).Range(0, 100);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed).Range(0, 3600);
    t.Field("acceleration", &NavMeshAgent::acceleration).Range(0, 1000);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).Range(0, 100);
    t.Field("baseOffset", &NavMeshAgent::baseOffset);
    t.Method("ResetPath", &NavMeshAgent::ResetPath);
    t.Method("SetStopped", &NavMeshAgent::SetStopped);
}

REGISTER_TYPE(NavMeshAgent)

void NavMeshAgent::OnEnable() {
    Engine::Get().GetSystem<NavigationSystem>().Add(*this);
    // Not at once: during a scene load the grid is baked after every object is enabled.
    settle_ = true;
}

void NavMeshAgent::OnDisable() {
    // Find, not Get: while the engine shuts down no new system may be made.
    if (auto* navigation = Engine::Get().FindSystem<NavigationSystem>()) navigation->Remove(*this);
    // stopped_ is left as it was, so an agent stopped before being disabled is still stopped when
    // enabled again.
    ResetPath();
    settle_ = false;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) return false;
    NavigationSystem& navigation = Engine::Get().GetSystem<NavigationSystem>();
    float snap = navigation.settings().snapDistance;
    if (!navigation.SamplePosition(target, snap) ||
        !navigation.SamplePosition(FloorPosition(), snap))
        return false;
    request_ = target;
    destination_ = target;
    pending_ = true;
    // The frame number holds planning back: a request made in frame 10 is planned by a Tick in
    // frame 11 or later. A second request before then replaces the first.
    requestFrame_ = Time::frameCount();
    return true;
}

void NavMeshAgent::ResetPath() {
    pending_ = false;
    corners_.clear();
    lengthAfter_.clear();
    next_ = 0;
    status_ = NavPathStatus::Invalid;
    Halt();
}

// A pending request is still planned while stopped, and releasing the agent resumes the path from
// zero speed.
void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) Halt();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavigationSystem& navigation = Engine::Get().GetSystem<NavigationSystem>();
    auto hit = navigation.SamplePosition(position, navigation.settings().snapDistance);
    if (!hit) return false;
    ResetPath();
    settle_ = false;
    transform().SetPosition(hit->position + Vec3(0.f, baseOffset, 0.f));
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (corners_.empty()) return std::numeric_limits<float>::infinity();
    return RemainingFrom(Flat(transform().position()));
}

// Settling comes first so that a path planned in the same step starts from the snapped position.
void NavMeshAgent::Tick(NavigationSystem& navigation, float dt) {
    if (settle_) Settle(navigation);
    if (pending_ && requestFrame_ < Time::frameCount()) Plan(navigation);
    Move(navigation.grid(), navigation.settings().stepHeight, dt);
}

Vec3 NavMeshAgent::FloorPosition() const {
    return transform().position() - Vec3(0.f, baseOffset, 0.f);
}

void NavMeshAgent::Settle(NavigationSystem& navigation) {
    // Cleared before the search, so a failure is logged once and not every frame.
    settle_ = false;
    float snap = navigation.settings().snapDistance;
    if (auto hit = navigation.SamplePosition(FloorPosition(), snap))
        transform().SetPosition(hit->position + Vec3(0.f, baseOffset, 0.f));
    else
        Log::Error(DebugName() + ": no walkable ground within " + std::to_string(snap) +
                   " m; the agent cannot move");
}

void NavMeshAgent::Plan(NavigationSystem& navigation) {
    pending_ = false;
    NavPath path = navigation.CalculatePath(FloorPosition(), request_);
    status_ = path.status;
    corners_ = std::move(path.corners);
    next_ = 0;
    lengthAfter_.assign(corners_.size(), 0.f);
    // Runs backwards from the end, so each entry builds on the one after it: legs of 3 m and 4 m
    // give 7, 4, 0. With fewer than two corners the body does not run.
    for (size_t i = corners_.size(); i-- > 1;)
        lengthAfter_[i - 1] =
            lengthAfter_[i] + glm::length(Flat(corners_[i]) - Flat(corners_[i - 1]));
    if (corners_.empty())
        Halt();
    else
        destination_ = corners_.back();
}

float NavMeshAgent::RemainingFrom(Vec2 at) const {
    return glm::length(Flat(corners_[next_]) - at) + lengthAfter_[next_];
}

void NavMeshAgent::Halt() {
    currentSpeed_ = 0.f;
    velocity_ = Vec3(0.f);
}

void NavMeshAgent::Move(const NavGrid& grid, float maxStep, float dt) {
    if (corners_.empty() || stopped_) {
        Halt();
        return;
    }
    velocity_ = Vec3(0.f);
    // With time paused the reported velocity is zero but currentSpeed_ stays, so movement resumes
    // at the same pace.
    if (dt <= 0.f) return;
    const Vec3 from = transform().position();
    Vec2 at = Flat(from);
    float free = RemainingFrom(at) - stoppingDistance;
    if (free <= kArrived) {
        Halt();
        return;
    }

    // Accelerate up to speed, but never faster than lets it brake to rest at the stop point.
    float limit = speed;
    if (acceleration > 0.f) {
        // Braking from speed v takes v * v / (2 * acceleration) metres: at acceleration 8 with
        // 0.25 m left, the limit is 2 m/s.
        limit = std::min(limit, std::sqrt(2.f * acceleration * free));
        limit = std::min(limit, currentSpeed_ + acceleration * dt);
    }
    currentSpeed_ = std::max(limit, 0.f);
    float travel = std::min(currentSpeed_ * dt, free);

    // One step may pass several corners: 1 m of travel with 0.3 m to the corner leaves 0.7 m for
    // the next leg.
    while (travel > 0.f) {
        Vec2 corner = Flat(corners_[next_]);
        Vec2 leg = corner - at;
        float length = glm::length(leg);
        if (length > travel) {
            at += leg * (travel / length);
            break;
        }
        at = corner;
        travel -= length;
        // next_ stays on the last corner, so it remains a valid index for later distance queries.
        if (next_ + 1 >= corners_.size()) break;
        ++next_;
    }

    float floor = grid.HeightAt(at.x, at.y, maxStep).value_or(corners_[next_].y);
    Vec3 to(at.x, floor + baseOffset, at.y);
    velocity_ = (to - from) / dt;
    Turn(dt);  // before moving: the rotation read is then still cached
    transform().SetPosition(to);
}

void NavMeshAgent::Turn(float dt) {
    Vec3 travel(velocity_.x, 0.f, velocity_.z);
    if (angularSpeed <= 0.f || math::Magnitude(travel) < 1e-4f) return;
    Vec3 facing = transform().forward();
    facing.y = 0.f;
    float target = std::atan2(travel.x, travel.z) * math::kRad2Deg;
    // An object facing straight up or down has no heading, so current is set to target and it does
    // not turn.
    float current =
        math::Magnitude(facing) < 1e-4f ? target : std::atan2(facing.x, facing.z) * math::kRad2Deg;
    float maxTurn = angularSpeed * dt;
    float turn = std::clamp(math::DeltaAngle(current, target), -maxTurn, maxTurn);
    // The turn multiplies from the left, so it is about the world's up axis and keeps any tilt of
    // the object.
    if (std::fabs(turn) > 1e-3f)
        transform().SetRotation(math::AngleAxis(turn, math::Up()) * transform().rotation());
}

}  // namespace engine
