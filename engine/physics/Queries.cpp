// Rays, overlaps and sweeps against the world, filtered collider by collider.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeFactory_internal.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

// For a hit on a compound's child, Bullet's sweep puts the child's index in the triangle field. A
// plain convex shape comes without info and gives -1, which ColliderOf ignores when the whole
// shape names its collider.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Calls `test(shape, pose)` for the object's shape, or for each child of its compound.
template <class Test>
void ForEachShape(const btCollisionObject& object, const Test& test) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) {
        test(*shape, object.getWorldTransform());
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        test(*compound->getChildShape(i),
             object.getWorldTransform() * compound->getChildTransform(i));
}

// Walks Bullet's broadphase along the ray and tests each collider met: boxes with Bullet's
// slab test in the box's own frame (exact, and far cheaper than a convex cast), other
// shapes with Bullet's ray test for one shape. Keeps the nearest hit.
class NearestRay : public btBroadphaseRayCallback {
public:
    // Bullet's broadphase reads these base fields and does not work them out itself, so they must
    // be set before rayTest. With a unit direction, m_lambda_max is the ray's length: from (0,0,0)
    // to (0,0,10) gives inverses (large, large, 1) and a limit of 10. The two ends must differ, or
    // there is no direction.
    NearestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    // Objects come in the broadphase's order, not by distance, and m_lambda_max is never
    // shortened, so the walk goes on after a hit and `hit` settles which is nearest.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!MayHit(ObjectOf(object), mask_, triggers_)) return true;
        ForEachShape(*object, [&](const btCollisionShape& shape, const btTransform& pose) {
            Test(*object, shape, pose);
        });
        return true;
    }

    RayResult hit;

private:
    void Test(const btCollisionObject& object, const btCollisionShape& shape,
              const btTransform& pose) {
        auto* proxy = static_cast<ColliderProxy*>(shape.getUserPointer());
        if (!Passes(proxy, mask_, triggers_)) return;
        // Seeded with the best hit so far, which both branches use as their far limit. With a hit
        // at 0.4 of the ray, a box entered at 0.6 fails btRayAabb; on success btRayAabb overwrites
        // this with the entry fraction.
        btScalar fraction = hit.fraction;
        btVector3 normal;
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 localNormal;
            if (!btRayAabb(pose.invXform(from_), pose.invXform(to_), -half, half, fraction,
                           localNormal))
                return;
            normal = pose.getBasis() * -localNormal;  // Bullet's points into the box
        } else {
            btCollisionWorld::ClosestRayResultCallback one(from_, to_);
            one.m_closestHitFraction = fraction;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                            btTransform(btQuaternion::getIdentity(), to_),
                                            const_cast<btCollisionObject*>(&object), &shape, pose,
                                            one);
            if (!one.hasHit()) return;
            fraction = one.m_closestHitFraction;
            normal = one.m_hitNormalWorld;
        }
        // Rays do not see out of what they start in.
        if (fraction >= hit.fraction || ShapeContains(shape, pose, from_)) return;
        // From here the hit is strictly nearer, so of two equal ones the first met stays.
        // ShapeContains also counts points within 1e-4 of the surface, so a ray starting on a face
        // passes through that shape.
        hit.proxy = proxy;
        hit.fraction = fraction;
        hit.point = ToVec3(from_.lerp(to_, fraction));
        hit.normal = ToVec3(normal.fuzzyZero() ? normal : normal.normalized());
    }

    btVector3 from_, to_;
    uint32_t mask_;
    bool triggers_;
};

// Gathers the colliders whose bounds the query's bounds meet, and keeps those whose shapes
// really touch it, by Bullet's GJK distance between the shapes' cores: two convex shapes
// touch when that distance is within their margins (GJK stops early when they overlap).
class OverlapCollector : public btBroadphaseAabbCallback {
public:
    // The query, the pose and the result list are held by reference and must outlive the
    // collector. `found` must come in empty, or a `firstOnly` query ends before it begins.
    OverlapCollector(const btConvexShape& query, const btTransform& pose, uint32_t mask,
                     bool triggers, bool firstOnly, std::vector<ColliderProxy*>& found)
        : query_(query),
          pose_(pose),
          mask_(mask),
          triggers_(triggers),
          firstOnly_(firstOnly),
          found_(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        // Checked on entry, so once something is found later objects cost nothing even if the
        // broadphase keeps calling. The children of one compound are all tested between two
        // checks, so `firstOnly` can still give more than one collider.
        if (firstOnly_ && !found_.empty()) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!MayHit(ObjectOf(object), mask_, triggers_)) return true;
        ForEachShape(*object, [this](const btCollisionShape& shape, const btTransform& pose) {
            Test(shape, pose);
        });
        return true;
    }

private:
    void Test(const btCollisionShape& shape, const btTransform& pose) {
        auto* proxy = static_cast<ColliderProxy*>(shape.getUserPointer());
        if (!Passes(proxy, mask_, triggers_) || !shape.isConvex()) return;
        const auto& convex = static_cast<const btConvexShape&>(shape);
        btGjkEpaSolver2::sResults result;
        // The offset between the origins is GJK's first search direction. False means that the
        // cores overlap or that no distance was found, and both count as touching.
        bool apart = btGjkEpaSolver2::Distance(&query_, pose_, &convex, pose,
                                               pose.getOrigin() - pose_.getOrigin(), result);
        // A sphere's core is its centre and its margin is its radius. Take radius 0.5 against a
        // box of half extent 0.5 and margin 0.04: with centres 0.9 apart along a box axis the
        // cores are 0.9 - 0.46 = 0.44 apart, within 0.54, so they touch; at 1.1 the gap is 0.64
        // and they do not.
        if (apart && result.distance > query_.getMargin() + convex.getMargin()) return;
        found_.push_back(proxy);
    }

    const btConvexShape& query_;
    const btTransform& pose_;
    uint32_t mask_;
    bool triggers_, firstOnly_;
    std::vector<ColliderProxy*>& found_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const WorldObject& self, int layer, const btVector3& direction)
        : self_(self), mask_(ProjectSettings::Get().collisionMask[layer]), direction_(direction) {}

    // Replaces Bullet's group and mask filter with the layer matrix. The object being moved is
    // left out, as it could block its own sweep; triggers never block.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const WorldObject* o = ObjectOfProxy(proxy);
        return o != &self_ && MayHit(o, mask_, false);
    }

    // Rejected hits leave the limit unchanged, so a farther surface can still be taken. With a
    // floor normal of +y, moving along +x gives a dot product of 0 and goes on, while moving along
    // -y gives -1 and is stopped.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        ColliderProxy* proxy =
            ColliderOf(r.m_hitCollisionObject, nullptr, ChildIndexOf(r.m_localShapeInfo));
        if (!Passes(proxy, mask_, false)) return m_closestHitFraction;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // A surface the shape leaves or grazes does not stop it.
        if (normal.dot(direction_) >= -1e-4f || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.proxy = proxy;
        hit.fraction = r.m_hitFraction;
        // In spite of its name, Bullet gives this point in world space, so unlike the normal it
        // needs no turning.
        hit.point = ToVec3(r.m_hitPointLocal);
        hit.normal = ToVec3(normal.normalized());
        return r.m_hitFraction;
    }

    SweepResult hit;

private:
    const WorldObject& self_;
    uint32_t mask_;
    btVector3 direction_;
};

class PenetrationCollector : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCollector(const WorldObject& self, int layer)
        : self_(self), mask_(ProjectSettings::Get().collisionMask[layer]) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const WorldObject* o = ObjectOfProxy(proxy);
        return o != &self_ && MayHit(o, mask_, false);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet may hand over the pair in either order; the other shape, its index and the sign
        // of the normal all depend on which side is `self_`.
        bool selfIsFirst = w0->getCollisionObject() == self_.object.get();
        const btCollisionObjectWrapper* other = selfIsFirst ? w1 : w0;
        ColliderProxy* proxy = ColliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                          selfIsFirst ? index1 : index0);
        if (!Passes(proxy, mask_, false)) return 0;
        // Bullet's distance is negative in overlap: -0.02 becomes a depth of 0.02. `deepest`
        // starts at 0, so points that are apart or just touching are dropped.
        float depth = -point.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // Bullet's normal points from the second object to the first.
        push = selfIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }

    float deepest = 0.f;
    btVector3 push{0, 0, 0};

private:
    const WorldObject& self_;
    uint32_t mask_;
};

}  // namespace

// `hit` is written only on success, so the caller's value survives a miss.
bool Simulation::Raycast(const Vec3& from, const Vec3& to, uint32_t mask, bool triggers,
                         RayResult& hit) {
    NearestRay ray(ToBt(from), ToBt(to), mask, triggers);
    broadphase_->rayTest(ToBt(from), ToBt(to), ray);
    if (!ray.hit.proxy) return false;
    hit = ray.hit;
    return true;
}

// The result refers to one shared scratch list, so the next call overwrites it; copy what must
// last.
const std::vector<ColliderProxy*>& Simulation::Overlap(const btConvexShape& shape,
                                                       const btTransform& pose, uint32_t mask,
                                                       bool triggers, bool firstOnly) {
    std::vector<ColliderProxy*>& found = overlapScratch_;
    found.clear();
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    OverlapCollector collector(shape, pose, mask, triggers, firstOnly, found);
    broadphase_->aabbTest(low, high, collector);
    // Sorting makes the order independent of how the broadphase walks its objects, and must
    // precede std::unique, which drops only neighbouring repeats. With `firstOnly`, what is kept
    // is what was met first, not the oldest collider.
    std::sort(found.begin(), found.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->collider->creationOrder() < b->collider->creationOrder();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool Simulation::Sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to,
                       const WorldObject& self, int layer, SweepResult& hit) {
    btVector3 start = ToBt(from), end = ToBt(to);
    btVector3 direction = end - start;
    // Too short a move gives no direction to judge surfaces by, so it counts as free.
    if (direction.fuzzyZero()) return false;
    SweepCollector sweep(self, layer, direction.normalized());
    btTransform a(btQuaternion::getIdentity(), start), b(btQuaternion::getIdentity(), end);
    world_->convexSweepTest(&shape, a, b, sweep);
    if (!sweep.hit.proxy) return false;
    hit = sweep.hit;
    return true;
}

bool Simulation::ChangedNear(const btCollisionObject& object, uint64_t since) {
    struct Finder : btBroadphaseAabbCallback {
        uint64_t since;
        bool found = false;
        bool process(const btBroadphaseProxy* proxy) override {
            const WorldObject* o = ObjectOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            found = o && o->moved > since;
            return !found;
        }
    } finder;
    finder.since = since;
    // Own movement is checked first, sparing the broadphase walk. The comparison is strict: a move
    // stamped with `since` itself does not count.
    if (const WorldObject* self = ObjectOf(&object); self && self->moved > since) return true;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    broadphase_->aabbTest(low, high, finder);
    return finder.found;
}

bool Simulation::DeepestPenetration(const WorldObject& self, int layer, Vec3& push, float& depth) {
    PenetrationCollector collector(self, layer);
    world_->contactTest(self.object.get(), collector);
    if (collector.deepest <= 0.f) return false;
    // `push` is a unit vector and `depth` a length: (0,1,0) with 0.05 means moving `self` up by
    // 0.05 to clear the deepest contact.
    push = ToVec3(collector.push);
    depth = collector.deepest;
    return true;
}

}  // namespace engine::physics_detail
