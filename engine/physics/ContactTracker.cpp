/*
 * Turns Bullet's contact manifolds into collision enter and exit events by comparing one step with
 * the next. Collect advances a stamp, walks the manifolds and passes touching collider pairs to
 * Touch, which marks the pair's record with that stamp and appends an enter event when the record
 * is new. Contact points read in the same pass fill that event. A final sweep turns records left
 * with an old stamp into exit events and drops them.
 */
#include "engine/physics/ContactTracker_internal.h"

#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Proxies_internal.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

// Bullet keeps contact points a little past touching; closer than this, or pushing, counts.
constexpr float kTouching = 0.01f;

bool Collides(const WorldObject* object) {
    return object && (object->kind == ObjectKind::Static || object->kind == ObjectKind::Body);
}

// Reads the velocity saved before the step, because by now the solver has already changed the
// body's current one. Without a body the collider counts as still.
Vec3 VelocityOf(const ColliderProxy& proxy) {
    const WorldObject* home = proxy.home;
    return home && home->body ? home->body->preStepVelocity : Vec3(0.f);
}

// The impulse a contact point gave the manifold's first object.
btVector3 ImpulseOnFirst(const btManifoldPoint& point) {
    // Bullet's normal points from the second object towards the first, so a positive impulse along
    // it pushes the first away.
    btVector3 impulse = point.m_normalWorldOnB * point.getAppliedImpulse();
    if (point.m_appliedImpulseLateral1 != 0.f)
        impulse += point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1;
    if (point.m_appliedImpulseLateral2 != 0.f)
        impulse += point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2;
    return impulse;
}

}  // namespace

// The caller passes the collider with the lower creation order as a, so a pair has one key
// whichever way round Bullet lists it.
ContactTracker::Pair& ContactTracker::Touch(const ColliderProxy& a, const ColliderProxy& b,
                                            std::vector<ContactEvent>& events) {
    auto [it, inserted] = pairs_.try_emplace(Key{a.serial, b.serial});
    Pair& pair = it->second;
    if (inserted) {
        pair.a = SideOf(a);
        pair.b = SideOf(b);
        // An index rather than a pointer, since later additions may reallocate events.
        pair.enterEvent = static_cast<int>(events.size());
        ContactEvent& event = events.emplace_back();
        event.type = ContactEventType::CollisionEnter;
        event.a = pair.a;
        event.b = pair.b;
        event.relativeVelocity = VelocityOf(a) - VelocityOf(b);
    } else if (pair.stamp != stamp_) {
        // A pair met again within this step skips this branch and keeps its index, so further
        // points join the same event.
        pair.enterEvent = -1;  // touching since an earlier step
    }
    pair.stamp = stamp_;
    return pair;
}

void ContactTracker::Collect(btDispatcher& dispatcher, std::vector<ContactEvent>& events) {
    ++stamp_;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        // Controllers report through their own hit calls.
        if (!Collides(ObjectOf(first)) || !Collides(ObjectOf(second))) continue;
        // Between two single shapes every point names the same pair: find it once.
        bool single =
            !first->getCollisionShape()->isCompound() && !second->getCollisionShape()->isCompound();
        Pair* pair = nullptr;
        bool firstIsA = true;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // A point 0.02 apart with no impulse is skipped; the same point with an impulse
            // counts, and so does one 0.005 apart.
            if (point.getDistance() > kTouching && point.getAppliedImpulse() <= 0.f) continue;
            if (!pair || !single) {
                ColliderProxy* p0 = ColliderOf(first, nullptr, point.m_index0);
                ColliderProxy* p1 = ColliderOf(second, nullptr, point.m_index1);
                if (!p0 || !p1 || p0 == p1) continue;
                firstIsA = p0->collider->creationOrder() < p1->collider->creationOrder();
                pair = &Touch(firstIsA ? *p0 : *p1, firstIsA ? *p1 : *p0, events);
            }
            if (pair->enterEvent < 0) {
                if (single) break;  // touching since an earlier step: nothing more to learn
                continue;
            }
            ContactEvent& event = events[pair->enterEvent];
            // Normal and impulse are both given for the manifold's first object, so they flip when
            // that object is b.
            float towardsA = firstIsA ? 1.f : -1.f;
            event.impulse += towardsA * ToVec3(ImpulseOnFirst(point));
            Vec3 where = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            event.points.push_back(ContactPoint{where, towardsA * ToVec3(point.m_normalWorldOnB),
                                                point.getDistance()});
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.stamp == stamp_) {
            ++it;
            continue;
        }
        // Exit events carry only the two sides; their impulse, velocity and points keep the
        // defaults. The sides are copied before the record is erased.
        ContactEvent& event = events.emplace_back();
        event.type = ContactEventType::CollisionExit;
        event.a = it->second.a;
        event.b = it->second.b;
        it = pairs_.erase(it);
    }
}

}  // namespace engine::physics_detail
