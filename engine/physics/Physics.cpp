/*
 * Answers ray, line and overlap queries for game code on top of the simulation. The public
 * overloads funnel into a few helpers: Ray turns a direction into a segment of limited length,
 * Cast runs a segment and fills in the hit, and Overlap collects the colliders that touch a Bullet
 * shape. Queries reach the simulation through World, which prepares it first; the settings calls
 * skip that preparation.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory_internal.h"
#include "engine/physics/Simulation_internal.h"

namespace engine {
namespace {

using physics_detail::ColliderProxy;
using physics_detail::Simulation;

// Beyond this a float ray loses centimetres; no level is that large.
constexpr float kLongestRay = 10000.f;

// New queries should get the simulation here and not from PhysicsWorld directly, or they would run
// without PrepareQueries.
Simulation& World() {
    Simulation& simulation = PhysicsWorld::Get().simulation();
    simulation.PrepareQueries();
    return simulation;
}

// UseGlobal lands in the default branch and follows the world's setting.
bool WithTriggers(Simulation& simulation, QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::Ignore:
            return false;
        default:
            return simulation.hitTriggers();
    }
}

// The hit may be null when the caller only wants a yes or no. On a miss it is left untouched, so
// its old contents must not be read.
bool Cast(const Vec3& from, const Vec3& to, RaycastHit* hit, LayerMask mask,
          QueryTriggerInteraction triggers) {
    float length = math::Distance(from, to);
    // Written as a negated comparison so that a NaN length is refused along with zero. It returns
    // before World, so such a call does no preparation.
    if (!(length > 0.f)) return false;
    Simulation& simulation = World();
    physics_detail::RayResult result;
    if (!simulation.Raycast(from, to, mask.value, WithTriggers(simulation, triggers), result))
        return false;
    if (hit) {
        Collider& collider = *result.proxy->collider;
        Rigidbody* body = result.proxy->owner;
        hit->point = result.point;
        hit->normal = result.normal;
        // The fraction runs from 0 to 1 along the segment: 0.25 on a segment of length 8 gives a
        // distance of 2.
        hit->distance = result.fraction * length;
        hit->collider = Ref<Collider>(&collider);
        hit->rigidbody = Ref<Rigidbody>(body);
        // A collider on a child object reports the transform of the body that owns it; only a
        // collider without a body reports its own.
        hit->transform = Ref<Transform>(body ? &body->transform() : &collider.transform());
    }
    return true;
}

// The direction need not be unit length: (0, 0, 2) with a maxDistance of 5 ends 5 units along z,
// not 10.
bool Ray(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
         LayerMask mask, QueryTriggerInteraction triggers) {
    float length = math::Magnitude(direction);
    if (!(length > 0.f) || !(maxDistance > 0.f)) return false;
    // The default maxDistance is infinite, and without this limit the end point would be infinite
    // too.
    float reach = std::min(maxDistance, kLongestRay);
    return Cast(origin, origin + direction / length * reach, hit, mask, triggers);
}

int Overlap(const btConvexShape& shape, const Vec3& center, std::vector<Ref<Collider>>& results,
            LayerMask mask, QueryTriggerInteraction triggers) {
    // Clearing keeps the capacity, so a caller that passes the same list again can avoid a new
    // allocation.
    results.clear();
    Simulation& simulation = World();
    const auto& found = simulation.Overlap(shape, physics_detail::ToBt(center, math::Identity()),
                                           mask.value, WithTriggers(simulation, triggers), false);
    results.reserve(found.size());
    for (ColliderProxy* proxy : found) results.emplace_back(proxy->collider);
    return static_cast<int>(results.size());
}

// Query shapes live on the stack: a query allocates nothing beyond its result list.
btSphereShape QuerySphere(float radius) {
    // A zero or negative radius becomes a tiny sphere, so the query acts almost like a point test.
    return btSphereShape(std::max(radius, 1e-4f));
}

btBoxShape QueryBox(const Vec3& halfExtents) {
    // Signs are dropped and flat sides thickened: (-1, 0, 2) becomes (1, 0.0001, 2).
    btBoxShape box(physics_detail::ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    // Bullet shapes carry a collision margin that could exceed such thin sides, so it is fitted to
    // this box.
    physics_detail::FitMargin(box);
    return box;
}

}  // namespace

Vec3 Physics::gravity() {
    return PhysicsWorld::Get().simulation().gravity();
}

void Physics::SetGravity(const Vec3& gravity) {
    PhysicsWorld::Get().simulation().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().simulation().hitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().simulation().SetHitTriggers(hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    return Ray(origin, direction, &hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return Ray(origin, direction, nullptr, maxDistance, mask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    // Unlike a ray, a line is not shortened to kLongestRay; its end point is used as given.
    return Cast(start, end, &hit, mask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    return Cast(start, end, nullptr, mask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> results;
    // The list argument selects the overload that fills it, so this is not recursion.
    OverlapSphere(center, radius, results, mask, triggers);
    return results;
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Ref<Collider>>& results,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    return Overlap(QuerySphere(radius), center, results, mask, triggers);
}

bool Physics::CheckSphere(const Vec3& center, float radius, LayerMask mask,
                          QueryTriggerInteraction triggers) {
    // Asks the simulation directly instead of using the Overlap helper, so no list of Refs is
    // built for a yes or no answer.
    Simulation& simulation = World();
    return !simulation
                .Overlap(QuerySphere(radius), physics_detail::ToBt(center, math::Identity()),
                         mask.value, WithTriggers(simulation, triggers), true)
                .empty();
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                               LayerMask mask, QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> results;
    OverlapBox(center, halfExtents, results, mask, triggers);
    return results;
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                        std::vector<Ref<Collider>>& results, LayerMask mask,
                        QueryTriggerInteraction triggers) {
    // Overlap places the shape with an identity rotation, which is what keeps the box aligned to
    // the world axes.
    return Overlap(QueryBox(halfExtents), center, results, mask, triggers);
}

}  // namespace engine
