// Physics: the queries and settings game code uses. Queries see the world as it stands,
// transforms moved by code included. Results list colliders in their creation order, so
// a run repeats; a ray or line never reports a collider it starts inside.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // Every layer but "Ignore Raycast" (layer 2): the default of rays, lines and CheckSphere.
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
    // Whether queries that say UseGlobal report triggers. On by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest collider along the ray within maxDistance (rays stop at 10 km).
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ray from start to end.
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider touching the sphere, each once.
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vec3& center, float radius, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's list (cleared first); returns how many.
    static int OverlapSphere(const Vec3& center, float radius, std::vector<Ref<Collider>>& results,
                             LayerMask mask = LayerMask::Everything(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches the sphere.
    static bool CheckSphere(const Vec3& center, float radius,
                            LayerMask mask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the box, whose half extents lie along the world axes.
    static std::vector<Ref<Collider>> OverlapBox(
        const Vec3& center, const Vec3& halfExtents, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBox(const Vec3& center, const Vec3& halfExtents,
                          std::vector<Ref<Collider>>& results,
                          LayerMask mask = LayerMask::Everything(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
