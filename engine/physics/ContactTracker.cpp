#include "engine/physics/ContactTracker_internal.h"

#include <algorithm>

#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Proxies_internal.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

// Bullet keeps contact points a little past touching; closer than this, or pushing, counts.
constexpr float kTouching = 0.01f;

// Whether the collider lives in a static or a body, the collision objects that make contacts.
bool MakesContacts(const ColliderProxy& proxy) {
    return !proxy.controller && !proxy.trigger;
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

// Most manifolds of a step hold no point (their bodies' bounds overlap, the bodies do not
// touch), and each lies in its own stretch of memory, so the scan spends its time waiting
// for each manifold's point count. Asking for the counts (and the bodies beside them, at the
// manifold's end) of manifolds well ahead lets those waits overlap. A prefetch is only a
// hint: a wrong address costs a little bandwidth and nothing else.
constexpr int kPrefetchAhead = 16;

void PrefetchCount(const btPersistentManifold* manifold) {
    const char* end = reinterpret_cast<const char*>(manifold) + sizeof(btPersistentManifold);
    __builtin_prefetch(end - 40);
    __builtin_prefetch(end - 20);
}

}  // namespace

size_t ContactTracker::Home(const Key& key) const {
    uint64_t h = key.low * 0x9E3779B97F4A7C15ull ^ key.high * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

size_t ContactTracker::SlotOf(const Key& key) const {
    size_t mask = slots_.size() - 1;
    for (size_t slot = Home(key);; slot = (slot + 1) & mask)
        if (slots_[slot] == 0 || pairs_[slots_[slot] - 1].key == key) return slot;
}

void ContactTracker::Regrow() {
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
    for (size_t i = 0; i < pairs_.size(); ++i)
        slots_[SlotOf(pairs_[i].key)] = static_cast<uint32_t>(i + 1);
}

void ContactTracker::Vacate(size_t slot) {
    // Backward-shift deletion: later entries of the same run move up, so that no probe
    // meets a hole before its key.
    size_t mask = slots_.size() - 1;
    size_t hole = slot;
    for (size_t next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
        size_t home = Home(pairs_[slots_[next] - 1].key);
        bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = 0;
}

void ContactTracker::Clear() {
    pairs_.clear();
    slots_.clear();
}

ContactTracker::Pair& ContactTracker::Touch(const ColliderProxy& a, const ColliderProxy& b,
                                            std::vector<ContactEvent>& events) {
    if ((pairs_.size() + 1) * 2 > slots_.size()) Regrow();
    Key key{a.serial, b.serial};
    size_t slot = SlotOf(key);
    if (slots_[slot] == 0) {
        slots_[slot] = static_cast<uint32_t>(pairs_.size() + 1);
        Pair& pair = pairs_.emplace_back();
        pair.key = key;
        pair.a = SideOf(a);
        pair.b = SideOf(b);
        pair.enterEvent = static_cast<int>(events.size());
        ContactEvent& event = events.emplace_back();
        event.type = ContactEventType::CollisionEnter;
        event.a = pair.a;
        event.b = pair.b;
        event.relativeVelocity = VelocityOf(a) - VelocityOf(b);
        pair.stamp = stamp_;
        return pair;
    }
    Pair& pair = pairs_[slots_[slot] - 1];
    if (pair.stamp != stamp_) pair.enterEvent = -1;  // touching since an earlier step
    pair.stamp = stamp_;
    return pair;
}

void ContactTracker::EndUntouched(std::vector<ContactEvent>& events) {
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].stamp == stamp_) {
            ++i;
            continue;
        }
        ContactEvent& event = events.emplace_back();
        event.type = ContactEventType::CollisionExit;
        event.a = pairs_[i].a;
        event.b = pairs_[i].b;
        Vacate(SlotOf(pairs_[i].key));
        // The last pair takes the freed place.
        size_t last = pairs_.size() - 1;
        if (i != last) {
            slots_[SlotOf(pairs_[last].key)] = static_cast<uint32_t>(i + 1);
            pairs_[i] = std::move(pairs_[last]);
        }
        pairs_.pop_back();
    }
}

void ContactTracker::Collect(btDispatcher& dispatcher, std::vector<ContactEvent>& events) {
    ++stamp_;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        if (i + kPrefetchAhead < manifolds)
            PrefetchCount(dispatcher.getManifoldByIndexInternal(i + kPrefetchAhead));
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() > 0) Read(*manifold, events);
    }
    EndUntouched(events);
}

void ContactTracker::Read(const btPersistentManifold& manifold, std::vector<ContactEvent>& events) {
    const int count = manifold.getNumContacts();
    const btCollisionObject* first = manifold.getBody0();
    const btCollisionObject* second = manifold.getBody1();
    // Between two single shapes every point names the same pair: find it once.
    bool single =
        !first->getCollisionShape()->isCompound() && !second->getCollisionShape()->isCompound();
    Pair* pair = nullptr;
    bool firstIsA = true;
    for (int j = 0; j < count; ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        if (point.getDistance() > kTouching && point.getAppliedImpulse() <= 0.f) continue;
        if (!pair || !single) {
            ColliderProxy* p0 = ColliderOf(first, nullptr, point.m_index0);
            ColliderProxy* p1 = ColliderOf(second, nullptr, point.m_index1);
            if (!p0 || !p1 || p0 == p1) continue;
            // Controllers report through their own hit calls (the colliders tell it, so
            // that the bodies' records need not be read for every manifold).
            if (!MakesContacts(*p0) || !MakesContacts(*p1)) {
                if (single) return;
                continue;
            }
            firstIsA = p0->order < p1->order;
            pair = &Touch(firstIsA ? *p0 : *p1, firstIsA ? *p1 : *p0, events);
        }
        if (pair->enterEvent < 0) {
            if (single) break;  // touching since an earlier step: nothing more to learn
            continue;
        }
        ContactEvent& event = events[pair->enterEvent];
        float towardsA = firstIsA ? 1.f : -1.f;
        event.impulse += towardsA * ToVec3(ImpulseOnFirst(point));
        Vec3 where = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        event.points.push_back(
            ContactPoint{where, towardsA * ToVec3(point.m_normalWorldOnB), point.getDistance()});
    }
}

}  // namespace engine::physics_detail
