// Contact calls to the components of both objects, after the step. Each call is guarded,
// and each is checked again first: an earlier call may have switched the receiver off or
// taken the other collider out of the world.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

// Passes the call to the receiver's enabled components in list order. The size is read again on
// each pass, and a null or dead receiver is skipped.
template <class Valid, class Call>
void CallOn(GameObject* receiver, const char* step, const Valid& valid, const Call& call) {
    if (!receiver || !receiver->alive()) return;
    // Index loop: a call may add components.
    for (size_t i = 0; i < receiver->components().size(); ++i) {
        // Checked before each component, not once: a failure here ends the delivery to this
        // receiver, while a disabled component below is only passed over.
        if (!receiver->activeInHierarchy() || !valid()) return;
        Component* component = receiver->components()[i].get();
        if (!component->isActiveAndEnabled()) continue;
        Engine::Guard(component, step, [&] { call(*component); });
    }
}

}  // namespace

// The serial decides, not the pointer alone: a collider that was registered again since the
// contact has another serial and counts as gone.
bool Simulation::StillRegistered(const ContactSide& side) const {
    Collider* collider = side.collider.get();
    return collider && collider->proxy_ && collider->proxy_->serial == side.serial;
}

// Tells each event twice, first from a's side and then from b's. An event is dropped, exits
// included, once either collider has lost the registration it was recorded under.
void Simulation::Deliver(std::vector<ContactEvent>& events) {
    for (ContactEvent& event : events) {
        for (int turn = 0; turn < 2; ++turn) {
            const ContactSide& mine = turn == 0 ? event.a : event.b;
            const ContactSide& theirs = turn == 0 ? event.b : event.a;
            auto valid = [&] { return StillRegistered(mine) && StillRegistered(theirs); };
            // The check covers both sides, so if it fails on the first turn the second would fail
            // too. Passing it also proves both collider pointers non-null for the lines below.
            if (!valid()) break;
            Collider& self = *mine.collider.get();
            Collider& other = *theirs.collider.get();

            Collision collision;
            bool isCollision = event.type == ContactEventType::CollisionEnter ||
                               event.type == ContactEventType::CollisionExit;
            if (isCollision) {
                // Impulse and relative velocity are stored from a's view. If a received (0, 5, 0),
                // b is told (0, -5, 0), and the normals turn to point towards b.
                float sign = turn == 0 ? 1.f : -1.f;
                collision.thisCollider = mine.collider;
                collision.collider = theirs.collider;
                collision.gameObject = Ref<GameObject>(&other.gameObject());
                collision.rigidbody = theirs.body;
                collision.impulse = sign * event.impulse;
                collision.relativeVelocity = sign * event.relativeVelocity;
                collision.contacts = event.points;
                for (ContactPoint& point : collision.contacts) point.normal *= sign;
            }

            // The collider's own object, then its body's object when that is another.
            GameObject* receivers[2] = {&self.gameObject(), nullptr};
            // Without the comparison, a collider on the same object as its body would have its
            // components called twice for one event.
            if (Rigidbody* body = mine.body.get(); body && &body->gameObject() != receivers[0])
                receivers[1] = &body->gameObject();
            // The second entry may be null, which CallOn ignores.
            for (GameObject* receiver : receivers) {
                switch (event.type) {
                    case ContactEventType::CollisionEnter:
                        CallOn(receiver, "OnCollisionEnter", valid,
                               [&](Component& c) { c.OnCollisionEnter(collision); });
                        break;
                    case ContactEventType::CollisionExit:
                        CallOn(receiver, "OnCollisionExit", valid,
                               [&](Component& c) { c.OnCollisionExit(collision); });
                        break;
                    case ContactEventType::TriggerEnter:
                        // Trigger calls hand over the other collider itself; the Collision built
                        // above stays empty for them.
                        CallOn(receiver, "OnTriggerEnter", valid,
                               [&](Component& c) { c.OnTriggerEnter(other); });
                        break;
                    case ContactEventType::TriggerExit:
                        CallOn(receiver, "OnTriggerExit", valid,
                               [&](Component& c) { c.OnTriggerExit(other); });
                        break;
                }
            }
        }
    }
}

}  // namespace engine::physics_detail
