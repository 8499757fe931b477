// Rays, overlaps and sweeps against the world, filtered collider by collider.
#include <algorithm>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeFactory_internal.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

const WorldObject* ObjectOfProxy(const btBroadphaseProxy* proxy) {
    return ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Coarse test on a whole collision object; the collider is tested once it is known.
bool MayHit(const WorldObject* object, uint32_t mask, bool triggers) {
    return object && (object->layers & mask) && (triggers || object->kind != ObjectKind::Trigger);
}

bool Passes(const ColliderProxy* proxy, uint32_t mask, bool triggers) {
    return proxy && ((mask >> proxy->layer) & 1u) && (triggers || !proxy->trigger);
}

btTransform ShapePose(const ColliderProxy& proxy, const btCollisionObject& object) {
    const btTransform& pose = object.getWorldTransform();
    if (proxy.childIndex < 0 || !proxy.home || !proxy.home->compound) return pose;
    return pose * proxy.home->compound->getChildTransform(proxy.childIndex);
}

int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

class NearestRay : public btCollisionWorld::RayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(ObjectOfProxy(proxy), mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderProxy* proxy =
            ColliderOf(r.m_collisionObject, nullptr, ChildIndexOf(r.m_localShapeInfo));
        if (!Passes(proxy, mask_, triggers_) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        // Rays do not see out of what they start in.
        if (ShapeContains(*proxy->shape, ShapePose(*proxy, *r.m_collisionObject), from_))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        hit.proxy = proxy;
        hit.fraction = r.m_hitFraction;
        hit.point = ToVec3(from_.lerp(to_, r.m_hitFraction));
        hit.normal = ToVec3(normal.fuzzyZero() ? normal : normal.normalized());
        return r.m_hitFraction;
    }

    RayResult hit;

private:
    btVector3 from_, to_;
    uint32_t mask_;
    bool triggers_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& query, uint32_t mask, bool triggers, bool firstOnly,
                     std::vector<ColliderProxy*>& found)
        : query_(query), mask_(mask), triggers_(triggers), firstOnly_(firstOnly), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !(firstOnly_ && !found_.empty()) && MayHit(ObjectOfProxy(proxy), mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (point.getDistance() > 0.f) return 0;
        bool otherIsFirst = w0->getCollisionObject() != &query_;
        const btCollisionObjectWrapper* other = otherIsFirst ? w0 : w1;
        ColliderProxy* proxy = ColliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                          otherIsFirst ? index0 : index1);
        if (Passes(proxy, mask_, triggers_)) found_.push_back(proxy);
        return 0;
    }

private:
    const btCollisionObject& query_;
    uint32_t mask_;
    bool triggers_, firstOnly_;
    std::vector<ColliderProxy*>& found_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const WorldObject& self, int layer, const btVector3& direction)
        : self_(self), mask_(ProjectSettings::Get().collisionMask[layer]), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const WorldObject* o = ObjectOfProxy(proxy);
        return o && o != &self_ && o->kind != ObjectKind::Trigger && (o->layers & mask_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        ColliderProxy* proxy =
            ColliderOf(r.m_hitCollisionObject, nullptr, ChildIndexOf(r.m_localShapeInfo));
        if (!proxy || proxy->trigger || !((mask_ >> proxy->layer) & 1u))
            return m_closestHitFraction;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // A surface the shape leaves or grazes does not stop it.
        if (normal.dot(direction_) >= -1e-4f || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.proxy = proxy;
        hit.fraction = r.m_hitFraction;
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
        return o && o != &self_ && o->kind != ObjectKind::Trigger && (o->layers & mask_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        bool selfIsFirst = w0->getCollisionObject() == self_.object.get();
        const btCollisionObjectWrapper* other = selfIsFirst ? w1 : w0;
        ColliderProxy* proxy = ColliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                          selfIsFirst ? index1 : index0);
        if (!proxy || proxy->trigger || !((mask_ >> proxy->layer) & 1u)) return 0;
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

bool Simulation::Raycast(const Vec3& from, const Vec3& to, uint32_t mask, bool triggers,
                         RayResult& hit) {
    NearestRay ray(ToBt(from), ToBt(to), mask, triggers);
    world_->rayTest(ToBt(from), ToBt(to), ray);
    if (!ray.hit.proxy) return false;
    hit = ray.hit;
    return true;
}

void Simulation::Overlap(const btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                         bool triggers, bool firstOnly, std::vector<ColliderProxy*>& found) {
    found.clear();
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    OverlapCollector collector(query, mask, triggers, firstOnly, found);
    world_->contactTest(&query, collector);
    std::sort(found.begin(), found.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
        return a->collider->creationOrder() < b->collider->creationOrder();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

bool Simulation::Sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to,
                       const WorldObject& self, int layer, SweepResult& hit) {
    btVector3 start = ToBt(from), end = ToBt(to);
    btVector3 direction = end - start;
    if (direction.fuzzyZero()) return false;
    SweepCollector sweep(self, layer, direction.normalized());
    btTransform a(btQuaternion::getIdentity(), start), b(btQuaternion::getIdentity(), end);
    world_->convexSweepTest(&shape, a, b, sweep);
    if (!sweep.hit.proxy) return false;
    hit = sweep.hit;
    return true;
}

bool Simulation::DeepestPenetration(const WorldObject& self, int layer, Vec3& push, float& depth) {
    PenetrationCollector collector(self, layer);
    world_->contactTest(self.object.get(), collector);
    if (collector.deepest <= 0.f) return false;
    push = ToVec3(collector.push);
    depth = collector.deepest;
    return true;
}

}  // namespace engine::physics_detail
