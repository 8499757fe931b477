// Transforms into the world before a step or a query, and dynamic poses back after a step.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

// The tolerance is a distance, compared squared to avoid a root: origins must lie within 1e-6, and
// so must the quaternions. A turn of 0.001 radians changes the components by about 0.0005, or
// 2.5e-7 squared, far above 1e-12, so it counts as a move.
bool SameTransform(const btTransform& a, const btTransform& b) {
    constexpr float kSlack = 1e-6f;
    // Rotations compare by their components (q and -q are one turn): a dot product near 1
    // cannot tell apart turns below a tenth of a degree in float, which stalls slow turns.
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    float turn = std::min((qa - qb).length2(), (qa + qb).length2());
    return (a.getOrigin() - b.getOrigin()).length2() < kSlack * kSlack && turn < kSlack * kSlack;
}

}  // namespace

// The global change counter makes a repeated call cheap when no transform moved. Bodies go first,
// so a collider that refreshes its body's bounds finds the body at its new pose. The second flush
// handles colliders that ColliderMoved marked pending.
void Simulation::SyncPoses() {
    FlushTopology();
    uint64_t changes = Transform::changeCount();
    if (changes == seenChanges_) return;
    for (auto& body : bodies_)
        if (body->transform->version() != body->version) PoseBody(*body);
    for (auto& proxy : colliders_)
        if (proxy->transform->version() != proxy->version) ColliderMoved(*proxy);
    seenChanges_ = changes;
    FlushTopology();
}

// Unlike SyncPoses this has no early exit, since a field edit raises no counter. Settings go in
// before poses because PoseBody chooses between travel and placement by applied.isKinematic.
void Simulation::SyncBeforeStep() {
    FlushTopology();
    for (auto& body : bodies_) {
        ApplySettings(*body);
        if (body->transform->version() != body->version) PoseBody(*body);
        ApplyPendingMoves(*body);
        body->preStepVelocity = ToVec3(body->body->getLinearVelocity());
        // Read after the moves above, which may wake the body. WriteBack needs it to tell a body
        // that fell asleep during this step from one that slept all through.
        body->activeBeforeStep = body->body->isActive();
    }
    // Needs the settings of every body applied, so it cannot join the loop above.
    UpdateRiders();
    // Field edits show in no transform version, so every collider is looked at; layers
    // only when some object's layer changed.
    bool layersChanged = GameObject::layerChangeCount() != seenLayerChanges_;
    for (auto& proxy : colliders_) {
        Collider& collider = *proxy->collider;
        bool trigger = !proxy->controller && collider.isTrigger;
        if (trigger != proxy->trigger ||
            (layersChanged && collider.gameObject().layer() != proxy->layer)) {
            MarkPending(*proxy);
            continue;
        }
        if (!(collider.shape() == proxy->spec)) {
            EnsureShape(*proxy);
            continue;
        }
        if (proxy->transform->version() != proxy->version) ColliderMoved(*proxy);
    }
    // Read after the loops, because ApplyPendingMoves writes transforms itself and those changes
    // are already in the world.
    seenChanges_ = Transform::changeCount();
    seenLayerChanges_ = GameObject::layerChangeCount();
    FlushTopology();
}

void Simulation::WriteBack() {
    for (auto& body : bodies_) {
        if (body->applied.isKinematic || !body->object.inWorld) continue;
        btRigidBody& rb = *body->body;
        // A body that falls asleep in this very step was active before it, so its last bit of
        // motion still reaches the transform.
        if (!body->activeBeforeStep && !rb.isActive()) continue;
        const btTransform& pose = rb.getWorldTransform();
        body->transform->SetPositionAndRotation(ToVec3(pose.getOrigin()),
                                                ToQuat(pose.getRotation()));
        // The write above raised the transform's version. Without recording it, the next sync
        // would take the simulation's own result for a move made by code.
        RecordVersions(*body);
        Stamp(body->object);
    }
}

// The carrier is the nearest dynamic ancestor in the world; kinematic bodies between are passed
// over. A body that is no longer kinematic, or has no such ancestor, gets null, which ends an
// earlier ride.
void Simulation::UpdateRiders() {
    for (auto& body : bodies_) {
        BodyProxy* carrier = nullptr;
        if (body->applied.isKinematic && body->object.inWorld)
            for (Transform* t = body->transform->parent(); t && !carrier; t = t->parent())
                if (auto* rb = t->gameObject().GetComponent<Rigidbody>())
                    if (BodyProxy* p = ProxyOf(rb); p && p->object.inWorld && p->object.dynamic)
                        carrier = p;
        if (carrier != body->ridesOn) SetRidesOn(*body, carrier);
    }
}

// The old pair is released before ridesOn is overwritten, as nothing else remembers it.
// Remove(Rigidbody) must therefore call this with null while the leaving carrier's Bullet body
// still exists. A new carrier is woken because it may have been resting on the rider.
void Simulation::SetRidesOn(BodyProxy& rider, BodyProxy* carrier) {
    if (rider.ridesOn) rider.body->setIgnoreCollisionCheck(rider.ridesOn->body, false);
    rider.ridesOn = carrier;
    if (carrier) carrier->body->activate(true);
    if (carrier) rider.body->setIgnoreCollisionCheck(carrier->body, true);
    // Contacts already made between the two would outlive the change.
    if (btBroadphaseProxy* handle = rider.body->getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(handle, dispatcher_.get());
}

void Simulation::RecordVersions(BodyProxy& body) {
    body.version = body.transform->version();
    for (ColliderProxy* member : body.object.colliders)
        member->version = member->transform->version();
}

// Needs the Bullet body to exist, so callers flush the topology first. The version is recorded
// even when the pose turns out equal, so the same change is not examined again, and an equal pose
// neither wakes the body nor stamps it.
void Simulation::PoseBody(BodyProxy& body) {
    body.version = body.transform->version();
    btRigidBody& rb = *body.body;
    btTransform pose = ToBt(body.transform->position(), body.transform->rotation());
    if (SameTransform(pose, rb.getWorldTransform())) return;
    rb.setWorldTransform(pose);
    Stamp(body.object);
    // A kinematic body keeps its last stepped pose as the start of its motion, so the step
    // gives it the velocity that carries it here; a dynamic one is simply placed.
    if (!body.applied.isKinematic) {
        rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
    }
    if (body.object.inWorld) world_->updateSingleAabb(&rb);
}

// A half that was not asked for comes from the transform: MovePosition alone keeps the current
// rotation. Each request is used once, and goes through the transform so that it and the body
// agree.
void Simulation::ApplyPendingMoves(BodyProxy& body) {
    if (!body.movePosition && !body.moveRotation) return;
    Vec3 position = body.movePosition.value_or(body.transform->position());
    Quat rotation = body.moveRotation.value_or(body.transform->rotation());
    body.movePosition.reset();
    body.moveRotation.reset();
    body.transform->SetPositionAndRotation(position, rotation);
    PoseBody(body);
}

void Simulation::ColliderMoved(ColliderProxy& proxy) {
    proxy.version = proxy.transform->version();
    // A new parent may hand the collider to another body.
    if (!proxy.controller && ResolveOwner(proxy) != proxy.owner) {
        MarkPending(proxy);
        return;
    }
    if (proxy.transform->lossyScale() != proxy.scale) {
        EnsureShape(proxy);
        return;
    }
    WorldObject* home = proxy.home;
    // A dirty object is due for a rebuild, so moving its old shape would be wasted.
    if (!home || home->dirty) return;
    if (home->kind != ObjectKind::Body) {
        PlaceOwn(proxy);
        return;
    }
    if (proxy.childIndex < 0 || !home->compound) return;
    btTransform local = ChildLocal(proxy, *home->body);
    if (SameTransform(local, home->compound->getChildTransform(proxy.childIndex))) return;
    // The last argument recomputes the compound's own bounds, which the world bounds below are
    // derived from.
    home->compound->updateChildTransform(proxy.childIndex, local, true);
    Stamp(*home);
    if (home->inWorld) world_->updateSingleAabb(home->object.get());
}

void Simulation::PlaceOwn(ColliderProxy& proxy) {
    WorldObject& object = *proxy.own;
    btCollisionObject& co = *object.object;
    Quat rotation = proxy.controller ? math::Identity() : proxy.transform->rotation();
    btTransform pose = ToBt(proxy.transform->TransformPoint(proxy.spec.center), rotation);
    // An object still outside the world gets its pose even when it looks unchanged.
    if (object.inWorld && SameTransform(pose, co.getWorldTransform())) return;
    Stamp(object);
    bool wakes = object.kind == ObjectKind::Static && object.inWorld;
    if (wakes) WakeAround(co);  // what rested on it where it was
    co.setWorldTransform(pose);
    co.setInterpolationWorldTransform(pose);
    if (object.inWorld) {
        world_->updateSingleAabb(&co);
        if (wakes) WakeAround(co);
    }
}

bool Simulation::InSync() const {
    return !topologyDirty_ && Transform::changeCount() == seenChanges_;
}

// The flag must be taken with InSync before the controller moves its transform, as that move
// raises the change counter. Only if it was true may the counter be marked as seen here; otherwise
// other objects' moves would be lost.
void Simulation::PlaceController(ColliderProxy& proxy, bool worldWasInSync) {
    if (proxy.own) PlaceOwn(proxy);
    proxy.version = proxy.transform->version();
    if (!worldWasInSync) return;  // the next query looks at everything anyway
    // Only the controller's object and what hangs below it moved.
    SyncSubtree(*proxy.transform);
    seenChanges_ = Transform::changeCount();
    FlushTopology();
}

// The controller's own version was recorded by PlaceController, so it is not placed twice.
void Simulation::SyncSubtree(Transform& root) {
    const auto& components = root.gameObject().components();
    for (const auto& component : components)
        if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->proxy_)
            if (body->proxy_->version != root.version()) PoseBody(*body->proxy_);
    for (const auto& component : components)
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->proxy_)
            if (collider->proxy_->version != root.version()) ColliderMoved(*collider->proxy_);
    for (Transform* child : root.children()) SyncSubtree(*child);
}

// Both poses come from transforms, so the result doesn't depend on Bullet's copy being current. An
// unturned body at (10, 0, 0) with a collider centre at (10, 2, 0) gives (0, 2, 0), and still does
// after both move together.
btTransform Simulation::ChildLocal(const ColliderProxy& proxy, const BodyProxy& body) const {
    btTransform bodyPose = ToBt(body.transform->position(), body.transform->rotation());
    btTransform colliderPose =
        ToBt(proxy.transform->TransformPoint(proxy.spec.center), proxy.transform->rotation());
    return bodyPose.inverse() * colliderPose;
}

}  // namespace engine::physics_detail
