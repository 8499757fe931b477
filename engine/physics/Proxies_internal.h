// The world's records of what it simulates: one proxy per registered collider, body and
// joint, and the Bullet collision objects they live in.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactEvent_internal.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {
class Collider;
class Rigidbody;
class HingeJoint;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct ColliderProxy;
struct BodyProxy;

enum class ObjectKind : uint8_t {
    Static,      // one collider without a body
    Body,        // a Rigidbody and the colliders it gathers
    Trigger,     // one trigger collider; finds overlaps, takes part in no contact
    Controller,  // a CharacterController's capsule
};

// One collision object in the Bullet world. Its user pointer names this record.
struct WorldObject {
    ObjectKind kind = ObjectKind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;  // when a body gathers offset or several shapes
    std::unique_ptr<btEmptyShape> empty;        // a body with no collider yet
    std::vector<ColliderProxy*> colliders;      // the shapes it is made of, in creation order
    BodyProxy* body = nullptr;                  // Body kind
    uint32_t layers = 0;                        // bit per layer of its colliders
    uint32_t collidesWith = 0;                  // layers the matrix lets touch any of them
    bool dynamic = false;  // a non-kinematic body: the only kind that makes contacts move
    bool inWorld = false;
    bool dirty = true;   // the shape or the layers must be rebuilt
    uint64_t moved = 0;  // the world's revision when it last appeared or moved
};

struct ColliderProxy {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    uint64_t serial = 0;  // new at each registration, so a re-entry is a new contact
    uint64_t order = 0;   // the collider's creation order, kept here for the contact scan
    bool controller = false;
    uint64_t version = 0;  // of the transform when the pose was last taken

    // The shape as built.
    ColliderShape spec;
    Vec3 scale{1.f};
    bool trigger = false;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;  // user pointer: this proxy

    Rigidbody* owner = nullptr;        // the attached body (triggers keep it too)
    WorldObject* home = nullptr;       // where the shape lives
    int childIndex = -1;               // in the home's compound, -1 when it is the whole shape
    std::unique_ptr<WorldObject> own;  // home of statics, triggers and controllers
    bool pending = true;               // the home must be worked out again

    // Triggers: the colliders inside after the last step, by serial.
    struct Inside {
        uint64_t serial;
        ContactSide side;
    };
    std::vector<Inside> inside;
};

// The Rigidbody fields as last given to Bullet.
struct BodySettings {
    float mass = 0.f, drag = -1.f, angularDrag = -1.f;
    bool useGravity = false, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vec3 gravity{0.f};
    bool operator==(const BodySettings&) const = default;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    uint64_t serial = 0;
    uint64_t version = 0;
    WorldObject object;
    btRigidBody* body = nullptr;  // object.object, typed
    BodySettings applied;
    bool settingsValid = false;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    Vec3 preStepVelocity{0.f};
    bool activeBeforeStep = false;
    // A kinematic body under a dynamic one rides on it: the two never touch, or the rider
    // (moved along with its carrier) would push its carrier away at every step.
    BodyProxy* ridesOn = nullptr;
};

struct JointProxy {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyProxy* bodyA = nullptr;
    BodyProxy* bodyB = nullptr;
};

inline WorldObject* ObjectOf(const btCollisionObject* object) {
    return object ? static_cast<WorldObject*>(object->getUserPointer()) : nullptr;
}

inline const WorldObject* ObjectOfProxy(const btBroadphaseProxy* proxy) {
    return ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Coarse test on a whole collision object; the collider is tested once it is known.
inline bool MayHit(const WorldObject* object, uint32_t mask, bool triggers) {
    return object && (object->layers & mask) && (triggers || object->kind != ObjectKind::Trigger);
}

inline bool Passes(const ColliderProxy* proxy, uint32_t mask, bool triggers) {
    return proxy && ((mask >> proxy->layer) & 1u) && (triggers || !proxy->trigger);
}

// The collider as one side of a contact or trigger event.
ContactSide SideOf(const ColliderProxy& proxy);

// The collider behind a shape of a collision object: the shape itself when it is a
// collider's, else the compound child at `childIndex`.
ColliderProxy* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape,
                          int childIndex);

}  // namespace engine::physics_detail
