// Simulation: the Bullet world behind PhysicsWorld, and everything that keeps it in step
// with the scene. The member functions are spread over files by job:
//   Simulation.cpp  set-up, registration, the fixed step
//   Topology.cpp    which colliders make which collision object; (re)building them
//   PoseSync.cpp    transforms into the world before a step or query, poses back after
//   BodySettings.cpp Rigidbody fields into Bullet
//   Queries.cpp     rays, overlaps, sweeps
//   Triggers.cpp    trigger overlaps after a step
//   Delivery.cpp    contact calls to components
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/ContactTracker_internal.h"
#include "engine/physics/Proxies_internal.h"

namespace engine::physics_detail {

struct RayResult {
    ColliderProxy* proxy = nullptr;
    Vec3 point{0.f}, normal{0.f};
    float fraction = 1.f;
};

struct SweepResult {
    ColliderProxy* proxy = nullptr;
    Vec3 point{0.f}, normal{0.f};  // normal: away from what was hit
    float fraction = 1.f;
};

class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(HingeJoint& joint);
    void Remove(HingeJoint& joint);

    // One physics step, then its contact calls.
    void Step(float dt);
    uint64_t steps() const { return steps_; }

    // Works out which collision object each new or moved collider belongs to.
    void UpdateTopology();
    // Brings the world up to date before a query: new or changed colliders and bodies,
    // transforms moved since the last look.
    void PrepareQueries();
    // The body of a registered Rigidbody, built and carrying the component's fields; null
    // when it is not in the world.
    btRigidBody* PrepareBody(BodyProxy& body);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);
    bool hitTriggers() const { return hitTriggers_; }
    void SetHitTriggers(bool hit) { hitTriggers_ = hit; }

    // Nearest hit from `from` to `to`, skipping colliders that contain `from`.
    bool Raycast(const Vec3& from, const Vec3& to, uint32_t mask, bool triggers, RayResult& hit);
    // Colliders touching `shape` at `pose`, each once, in creation order; the list lives
    // until the next overlap.
    const std::vector<ColliderProxy*>& Overlap(const btConvexShape& shape, const btTransform& pose,
                                               uint32_t mask, bool triggers, bool firstOnly);
    // First solid collider a convex shape meets moving from `from` to `to` (centres),
    // ignoring `self` and what moves away from it.
    bool Sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to,
               const WorldObject& self, int layer, SweepResult& hit);
    // The deepest overlap of `self` with a solid collider: the way out and how far.
    bool DeepestPenetration(const WorldObject& self, int layer, Vec3& push, float& depth);
    // Takes a controller's pose from its transform at once, after it moved itself; when
    // nothing else had moved, the rest of the world needs no look at the next query.
    void PlaceController(ColliderProxy& proxy, bool worldWasInSync);
    // Whether no transform moved since the world last looked.
    bool InSync() const;
    // Grows whenever a collision object appears or moves.
    uint64_t revision() const { return revision_; }
    // Whether something around `object` (itself included) appeared or moved after `since`:
    // only then can it have moved into it.
    bool ChangedNear(const btCollisionObject& object, uint64_t since);

private:
    // Topology.cpp
    void MarkPending(ColliderProxy& proxy);
    void MarkSubtreePending(Transform& root);
    void FlushTopology();
    Rigidbody* ResolveOwner(const ColliderProxy& proxy) const;
    void Rehome(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    bool EnsureShape(ColliderProxy& proxy);
    void RebuildBody(BodyProxy& body);
    void RebuildOwn(ColliderProxy& proxy);
    void RemoveObject(WorldObject& object);
    void AddObject(WorldObject& object);
    void UpdateLayers(WorldObject& object);
    void WakeAround(const btCollisionObject& object);
    void BuildJoints();
    void TearDownJointsOf(BodyProxy& body);

    // PoseSync.cpp
    void SyncPoses();
    void SyncBeforeStep();
    void WriteBack();
    void PoseBody(BodyProxy& body);
    void ApplyPendingMoves(BodyProxy& body);
    void ColliderMoved(ColliderProxy& proxy);
    void PlaceOwn(ColliderProxy& proxy);
    btTransform ChildLocal(const ColliderProxy& proxy, const BodyProxy& body) const;
    void RecordVersions(BodyProxy& body);
    void SyncSubtree(Transform& root);
    void UpdateRiders();
    void SetRidesOn(BodyProxy& rider, BodyProxy* carrier);
    void Stamp(WorldObject& object) { object.moved = ++revision_; }

    // BodySettings.cpp
    void ApplySettings(BodyProxy& body);

    // Triggers.cpp
    void UpdateTriggers();

    // Delivery.cpp
    void Deliver(std::vector<ContactEvent>& events);
    bool StillRegistered(const ContactSide& side) const;

    BodyProxy* ProxyOf(Rigidbody* body) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // in registration order
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<std::unique_ptr<JointProxy>> joints_;
    std::vector<ColliderProxy*> pending_;
    bool topologyDirty_ = false;
    bool jointsDirty_ = false;
    uint64_t nextSerial_ = 1;
    uint64_t seenChanges_ = 0;       // Transform::changeCount() at the last pose sync
    uint64_t seenLayerChanges_ = 0;  // GameObject::layerChangeCount() at the last step
    uint64_t steps_ = 0;
    uint64_t revision_ = 0;
    float stepLength_ = 0.02f;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    bool hitTriggers_ = true;

    ContactTracker contacts_;
    std::vector<ContactEvent> events_;
    std::vector<ColliderProxy*> overlapScratch_;
};

}  // namespace engine::physics_detail
