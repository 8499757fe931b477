// Trigger volumes: after each step, every trigger asks the world what overlaps it and
// compares the answer with the step before. A trigger new to the world starts empty, so
// whatever it already overlaps enters.
#include <algorithm>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

// Gathers the colliders touching one trigger during a contactTest. Bullet calls addSingleResult
// for each contact point, so the same collider can be found several times; UpdateTriggers drops
// the repeats.
class TriggerCollector : public btCollisionWorld::ContactResultCallback {
public:
    TriggerCollector(const ColliderProxy& trigger, std::vector<ColliderProxy*>& found)
        : trigger_(trigger),
          mask_(ProjectSettings::Get().collisionMask[trigger.layer]),
          found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(ObjectOfProxy(proxy), mask_, false);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports points that are close but still apart. A gap of 0.01 is skipped,
        // while 0 or a negative distance counts as touching.
        if (point.getDistance() > 0.f) return 0;
        // Bullet may pass the pair in either order, so the trigger is recognised by its object and
        // the other side's shape and index are taken together.
        bool otherIsFirst = w0->getCollisionObject() != trigger_.own->object.get();
        const btCollisionObjectWrapper* other = otherIsFirst ? w0 : w1;
        ColliderProxy* proxy = ColliderOf(other->getCollisionObject(), other->getCollisionShape(),
                                          otherIsFirst ? index0 : index1);
        if (!Passes(proxy, mask_, false)) return 0;
        // A body's own colliders do not set off its triggers.
        if (trigger_.owner && proxy->owner == trigger_.owner) return 0;
        found_.push_back(proxy);
        return 0;
    }

private:
    const ColliderProxy& trigger_;
    uint32_t mask_;
    std::vector<ColliderProxy*>& found_;
};

void Append(std::vector<ContactEvent>& events, ContactEventType type, const ContactSide& x,
            const ContactSide& y) {
    ContactEvent& event = events.emplace_back();
    event.type = type;
    // The side with the lower order becomes a: with x at 7 and y at 3, y is a and x is b.
    bool xFirst = x.order < y.order;
    event.a = xFirst ? x : y;
    event.b = xFirst ? y : x;
}

}  // namespace

void Simulation::UpdateTriggers() {
    std::vector<ColliderProxy*> found;
    std::vector<ColliderProxy::Inside> now;
    for (auto& proxy : colliders_) {
        // A trigger that is out of the world is skipped with its inside list untouched, so it
        // reports no exits here.
        if (!proxy->trigger || !proxy->own || !proxy->own->inWorld) continue;
        found.clear();
        TriggerCollector collector(*proxy, found);
        world_->contactTest(proxy->own->object.get(), collector);
        now.clear();
        for (ColliderProxy* other : found) now.push_back({other->serial, SideOf(*other)});
        // Both the removal of repeats and the walk below need ascending serials; the saved list
        // has them from the step before.
        std::sort(now.begin(), now.end(), [](auto& a, auto& b) { return a.serial < b.serial; });
        now.erase(std::unique(now.begin(), now.end(),
                              [](auto& a, auto& b) { return a.serial == b.serial; }),
                  now.end());

        ContactSide self = SideOf(*proxy);
        auto before = proxy->inside.begin(), beforeEnd = proxy->inside.end();
        auto after = now.begin(), afterEnd = now.end();
        // Walks both sorted lists side by side. With 2 and 5 inside before and 5 and 9 now, 2
        // exits, 5 is in both and gives no event, and 9 enters.
        while (before != beforeEnd || after != afterEnd) {
            if (after == afterEnd || (before != beforeEnd && before->serial < after->serial)) {
                // Uses the side saved when the overlap was last seen, as the collider itself may
                // have been removed since.
                Append(events_, ContactEventType::TriggerExit, self, before->side);
                ++before;
            } else if (before == beforeEnd || after->serial < before->serial) {
                Append(events_, ContactEventType::TriggerEnter, self, after->side);
                ++after;
            } else {
                ++before;
                ++after;
            }
        }
        proxy->inside = now;
    }
}

}  // namespace engine::physics_detail
