// Which collision object each collider's shape lives in, and (re)building those objects.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory_internal.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

// More children than this are worth Bullet's tree inside the compound.
constexpr int kCompoundTreeFrom = 8;
// A batch this large (a scene load) leaves the broadphase tree lopsided until rebuilt.
constexpr int kRebalanceAfter = 64;

// A frame whose Z axis (Bullet's hinge axis) is `axis`.
btTransform HingeFrame(const btVector3& pivot, const btVector3& axis) {
    // A zero axis cannot be normalised, so it falls back to X. For axis (0,2,0), z becomes (0,1,0)
    // and the turn is 90 degrees about -X.
    btVector3 z = axis.fuzzyZero() ? btVector3(1, 0, 0) : axis.normalized();
    btVector3 from(0, 0, 1);
    btQuaternion turn = shortestArcQuatNormalize2(from, z);
    return btTransform(turn, pivot);
}

}  // namespace

void Simulation::MarkPending(ColliderProxy& proxy) {
    if (!proxy.pending) {
        proxy.pending = true;
        pending_.push_back(&proxy);
    }
    topologyDirty_ = true;
}

// Nested bodies are not a boundary here: colliders under them are queued too, and Rehome leaves
// those whose home is still right where they are.
void Simulation::MarkSubtreePending(Transform& root) {
    for (const auto& component : root.gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(component.get()))
            if (collider->alive() && collider->proxy_) MarkPending(*collider->proxy_);
    for (Transform* child : root.children()) MarkSubtreePending(*child);
}

// Works in phases: first every queued collider finds its home, which only marks objects dirty,
// then dirty objects are rebuilt, then joints. A body that gained five colliders is thus rebuilt
// once, not five times.
void Simulation::FlushTopology() {
    if (!topologyDirty_) return;
    std::vector<ColliderProxy*> pending;
    pending.swap(pending_);
    // Serial order makes the result independent of the order in which colliders were marked.
    std::sort(pending.begin(), pending.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    for (ColliderProxy* proxy : pending) {
        if (!proxy->pending) continue;
        proxy->pending = false;
        Rehome(*proxy);
    }
    int rebuilt = 0;
    for (auto& body : bodies_)
        if (body->object.dirty) {
            RebuildBody(*body);
            ++rebuilt;
        }
    for (auto& proxy : colliders_)
        if (proxy->own && proxy->own->dirty) {
            RebuildOwn(*proxy);
            ++rebuilt;
        }
    if (rebuilt >= kRebalanceAfter) broadphase_->optimize();
    // Cleared after the loops because rehoming sets it again. A joint still waiting for a body
    // leaves only jointsDirty_ set, so it is tried again at the next flush that something else
    // causes.
    topologyDirty_ = false;
    if (jointsDirty_) BuildJoints();
}

// The nearest registered body wins, starting with the collider's own object and going up through
// its parents. Dead or unregistered bodies are passed over.
Rigidbody* Simulation::ResolveOwner(const ColliderProxy& proxy) const {
    for (Transform* t = proxy.transform; t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
                if (body->alive() && body->proxy_) return body;
    return nullptr;
}

void Simulation::Rehome(ColliderProxy& proxy) {
    // Comes before the settled test: a new shape marks the current home dirty, so a collider that
    // stays where it is still gets its object rebuilt.
    EnsureShape(proxy);
    int oldLayer = proxy.layer;
    proxy.layer = proxy.collider->gameObject().layer();
    proxy.trigger = !proxy.controller && proxy.collider->isTrigger;
    // A trigger gets an owner as well, although it lives in its own object; UpdateTriggers uses it
    // to ignore the body's own colliders.
    proxy.owner = proxy.controller ? nullptr : ResolveOwner(proxy);
    proxy.version = proxy.transform->version();

    ObjectKind kind = proxy.controller ? ObjectKind::Controller
                      : proxy.trigger  ? ObjectKind::Trigger
                      : proxy.owner    ? ObjectKind::Body
                                       : ObjectKind::Static;
    WorldObject* body = kind == ObjectKind::Body ? &proxy.owner->proxy_->object : nullptr;
    // The kind is compared too, so a static collider switched to a trigger counts as unsettled and
    // gets a new object.
    bool settled = body ? proxy.home == body
                        : proxy.home && proxy.home == proxy.own.get() && proxy.own->kind == kind;
    if (settled) {
        if (oldLayer != proxy.layer) proxy.home->dirty = true;  // rebuilt with its new layer
        return;
    }
    Detach(proxy);
    if (body) {
        auto& list = body->colliders;
        // Keeps members in creation order whatever order they were registered in, which also fixes
        // the order of the compound's children.
        auto at = std::upper_bound(list.begin(), list.end(), &proxy, [](auto* a, auto* b) {
            return a->collider->creationOrder() < b->collider->creationOrder();
        });
        list.insert(at, &proxy);
        RemoveObject(*body);
        body->dirty = true;
        proxy.home = body;
    } else {
        proxy.own = std::make_unique<WorldObject>();
        proxy.own->kind = kind;
        proxy.own->colliders = {&proxy};
        proxy.home = proxy.own.get();
    }
}

void Simulation::Detach(ColliderProxy& proxy) {
    WorldObject* home = proxy.home;
    proxy.home = nullptr;
    proxy.childIndex = -1;
    if (!home) return;
    if (home == proxy.own.get()) {
        RemoveObject(*home);
        // Destroys the object that home points to, so nothing after this may touch it.
        proxy.own.reset();
        return;
    }
    // Out of the world at once: its compound still names this collider's shape.
    std::erase(home->colliders, &proxy);
    RemoveObject(*home);
    home->dirty = true;
    topologyDirty_ = true;
}

bool Simulation::EnsureShape(ColliderProxy& proxy) {
    ColliderShape spec = proxy.collider->shape();
    Vec3 scale = proxy.transform->lossyScale();
    // Returns false when the current shape still fits. The comparison is exact, so the smallest
    // change of scale makes a new shape.
    if (proxy.shape && spec == proxy.spec && scale == proxy.scale) return false;
    // Nothing in the world may keep pointing at the shape being replaced.
    if (proxy.home) {
        // Must come before the shape is replaced: RemoveObject wakes the neighbours, and for that
        // it reads the bounds of the old shape.
        RemoveObject(*proxy.home);
        proxy.home->dirty = true;
        topologyDirty_ = true;
    }
    proxy.spec = spec;
    proxy.scale = scale;
    proxy.shape = MakeShape(spec, scale);
    proxy.shape->setUserPointer(&proxy);
    return true;
}

void Simulation::RebuildBody(BodyProxy& body) {
    WorldObject& object = body.object;
    // The Bullet body is made once and kept through later rebuilds, so pointers to it stay valid.
    // The empty shape, mass 1 and unit inertia are placeholders until the real shape and
    // ApplySettings replace them.
    if (!object.object) {
        object.empty = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, object.empty.get(),
                                                      btVector3(1.f, 1.f, 1.f));
        object.object = std::make_unique<btRigidBody>(info);
        object.object->setUserPointer(&object);
        body.body = static_cast<btRigidBody*>(object.object.get());
    }
    RemoveObject(object);
    auto& members = object.colliders;
    btCollisionShape* shape = object.empty.get();
    std::unique_ptr<btCompoundShape> compound;
    // A lone, uncentred-offset-free collider on the body's own transform can serve as the body's
    // shape directly. Anything else needs a compound, since a Bullet shape carries no local pose:
    // one collider with centre (0,1,0) becomes a compound with a single child.
    if (members.size() == 1 && members[0]->transform == body.transform &&
        members[0]->spec.center == Vec3(0.f)) {
        shape = members[0]->shape.get();
        members[0]->childIndex = -1;
    } else if (!members.empty()) {
        int count = static_cast<int>(members.size());
        // The first argument turns on the compound's tree: off for 7 children, on for 8. The
        // second reserves room for the children.
        compound = std::make_unique<btCompoundShape>(count >= kCompoundTreeFrom, count);
        for (int i = 0; i < count; ++i) {
            compound->addChildShape(ChildLocal(*members[i], body), members[i]->shape.get());
            // Must equal the child's position in the compound, because Bullet names a compound's
            // child by that index.
            members[i]->childIndex = i;
        }
        shape = compound.get();
    }
    // The body is switched to the new shape before the old compound is freed by the assignment
    // below, so it never points at a destroyed one.
    body.body->setCollisionShape(shape);
    object.compound = std::move(compound);

    btTransform pose = ToBt(body.transform->position(), body.transform->rotation());
    body.body->setWorldTransform(pose);
    // Bullet keeps a second pose for interpolation; left alone, it would still hold the place from
    // before the rebuild.
    body.body->setInterpolationWorldTransform(pose);
    RecordVersions(body);

    body.settingsValid = false;  // mass and inertia follow the new shape
    // Comes before AddObject because Bullet reads the body's flags while adding it.
    ApplySettings(body);
    AddObject(object);
    object.dirty = false;
}

void Simulation::RebuildOwn(ColliderProxy& proxy) {
    WorldObject& object = *proxy.own;
    RemoveObject(object);
    if (!object.object) {
        object.object = std::make_unique<btCollisionObject>();
        object.object->setUserPointer(&object);
    }
    btCollisionObject& co = *object.object;
    co.setCollisionShape(proxy.shape.get());
    switch (object.kind) {
        case ObjectKind::Static:
            co.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // As Bullet does for its own statics: sleeping bodies on them are left alone.
            co.forceActivationState(ISLAND_SLEEPING);
            break;
        case ObjectKind::Trigger:
            co.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            co.forceActivationState(DISABLE_DEACTIVATION);
            break;
        // Only controllers get here: Rehome never gives a collider an own object of kind Body.
        default:
            co.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            co.forceActivationState(DISABLE_DEACTIVATION);
            break;
    }
    proxy.childIndex = -1;
    // The pose is set before the object is added, because Bullet computes its broadphase bounds on
    // adding and does not refresh those of unmoved statics each step.
    PlaceOwn(proxy);
    proxy.version = proxy.transform->version();
    AddObject(object);
    // RemoveObject above woke the bodies around the old place; this wakes those around the new
    // one, which may now be touched or blocked.
    if (object.kind == ObjectKind::Static) WakeAround(co);
    object.dirty = false;
}

void Simulation::RemoveObject(WorldObject& object) {
    // An object already out may hold a shape that has since been replaced, so returning here also
    // keeps WakeAround from reading it.
    if (!object.inWorld) return;
    // Done while the object still has its bounds, so that bodies sleeping on it notice the loss of
    // support and fall.
    WakeAround(*object.object);
    if (object.kind == ObjectKind::Body)
        world_->removeRigidBody(static_cast<btRigidBody*>(object.object.get()));
    else
        world_->removeCollisionObject(object.object.get());
    object.inWorld = false;
}

void Simulation::AddObject(WorldObject& object) {
    if (object.inWorld) return;
    Stamp(object);
    // PairFilter reads these masks when Bullet starts pairing the object, so they must be current
    // before it is added.
    UpdateLayers(object);
    if (object.kind == ObjectKind::Body) {
        auto* body = static_cast<btRigidBody*>(object.object.get());
        // Bullet files a body under "moving" only if it is not flagged static when added.
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        // Bullet's own group and mask are left wide open: with a filter callback installed,
        // PairFilter decides the pairs instead.
        world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        world_->addCollisionObject(object.object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    }
    object.inWorld = true;
}

// Merges the members' layers into one pair of masks. Members on layers 0 and 3 give layers = 1 | 8
// = 9, and collidesWith is the union of their two matrix rows. With no members both masks are 0,
// so the object pairs with nothing. Layers must lie in 0 to 31 for the shift.
void Simulation::UpdateLayers(WorldObject& object) {
    const ProjectSettings& settings = ProjectSettings::Get();
    object.layers = 0;
    object.collidesWith = 0;
    for (const ColliderProxy* member : object.colliders) {
        object.layers |= 1u << member->layer;
        object.collidesWith |= settings.collisionMask[member->layer];
    }
}

void Simulation::WakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const WorldObject* o = ObjectOf(co);
            if (o && o->dynamic) co->activate(true);
            return true;
        }
    } waker;
    if (!object.getCollisionShape()) return;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Resting bodies can sit a little apart from their support, so the box is widened: bounds from
    // 0 to 1 on an axis are searched from -0.05 to 1.05.
    btVector3 slack(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(low - slack, high + slack, waker);
}

void Simulation::BuildJoints() {
    // Cleared first, then set again by any joint that still has to wait.
    jointsDirty_ = false;
    for (auto& proxy : joints_) {
        if (proxy->constraint) continue;
        HingeJoint& joint = *proxy->joint;
        BodyProxy* a = ProxyOf(joint.GetComponent<Rigidbody>());
        Rigidbody* connected = joint.connectedBody.get();
        BodyProxy* b = ProxyOf(connected);
        // Waits for its bodies: its own, and a connected one that is named but not in the world.
        if (!a || !a->object.inWorld || (connected && (!b || !b->object.inWorld)) || a == b) {
            // A joint whose connected body is its own also ends up here, since a hinge needs two
            // different bodies.
            jointsDirty_ = true;
            continue;
        }
        Transform& self = joint.transform();
        // Bullet bodies have no scale, so it goes into the anchor: (0.5,0,0) on an object scaled
        // by 2 gives a pivot 1 unit out. The axis is only a direction and is not scaled.
        btTransform frameA = HingeFrame(ToBt(joint.anchor * self.lossyScale()), ToBt(joint.axis));
        btTransform poseA = ToBt(self.position(), self.rotation());
        if (b) {
            btTransform poseB = ToBt(b->transform->position(), b->transform->rotation());
            // Takes A's hinge frame into the world and then into B's space, so both frames
            // coincide now. The present pose is therefore angle zero, and the limits are measured
            // from it.
            btTransform frameB = poseB.inverse() * poseA * frameA;
            proxy->constraint =
                std::make_unique<btHingeConstraint>(*a->body, *b->body, frameA, frameB);
        } else {
            proxy->constraint = std::make_unique<btHingeConstraint>(*a->body, frameA);
        }
        if (joint.useLimits)
            proxy->constraint->setLimit(joint.minAngle * math::kDeg2Rad,
                                        joint.maxAngle * math::kDeg2Rad);
        proxy->bodyA = a;
        proxy->bodyB = b;
        // The flag turns off collisions between the two linked bodies, which often overlap at the
        // hinge.
        world_->addConstraint(proxy->constraint.get(), true);
        a->body->activate(true);
    }
}

// Destroys the constraints but keeps the joint proxies, and sets both flags so that a later flush
// can build them again once their bodies are in the world.
void Simulation::TearDownJointsOf(BodyProxy& body) {
    for (auto& proxy : joints_) {
        if (!proxy->constraint || (proxy->bodyA != &body && proxy->bodyB != &body)) continue;
        world_->removeConstraint(proxy->constraint.get());
        proxy->constraint.reset();
        proxy->bodyA = proxy->bodyB = nullptr;
        jointsDirty_ = true;
        topologyDirty_ = true;
    }
}

}  // namespace engine::physics_detail
