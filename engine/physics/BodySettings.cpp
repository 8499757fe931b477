// The Rigidbody fields into Bullet, whenever they differ from what was last given.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation_internal.h"

namespace engine::physics_detail {
namespace {

constexpr float kLeastMass = 1e-7f;

// Bullet damps by (1 - d)^dt a step; drag means 1 / (1 + drag * dt) a step.
float DampingFor(float drag, float dt) {
    if (drag <= 0.f || dt <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasAll(c, x) ? 0.f : 1.f, HasAll(c, y) ? 0.f : 1.f, HasAll(c, z) ? 0.f : 1.f};
}

}  // namespace

void Simulation::ApplySettings(BodyProxy& proxy) {
    const Rigidbody& rb = *proxy.rigidbody;
    BodySettings want;
    want.mass = std::max(rb.mass, kLeastMass);
    want.drag = std::max(rb.drag, 0.f);
    want.angularDrag = std::max(rb.angularDrag, 0.f);
    want.useGravity = rb.useGravity;
    want.isKinematic = rb.isKinematic;
    want.constraints = rb.constraints;
    want.gravity = gravity_;
    if (proxy.settingsValid && want == proxy.applied) return;
    bool kinematicChanged = !proxy.settingsValid || want.isKinematic != proxy.applied.isKinematic;

    btRigidBody& body = *proxy.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (want.isKinematic) {
        body.setMassProps(0.f, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Awake for good: Bullet works out its velocity only while it is.
        body.forceActivationState(DISABLE_DEACTIVATION);
        if (kinematicChanged) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(body.getWorldTransform());
        }
    } else {
        btVector3 inertia(want.mass, want.mass, want.mass);
        if (body.getCollisionShape() != proxy.object.empty.get())
            body.getCollisionShape()->calculateLocalInertia(want.mass, inertia);
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(want.mass, inertia);
        if (kinematicChanged) body.forceActivationState(ACTIVE_TAG);
    }
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(want.useGravity && !want.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    body.setDamping(DampingFor(want.drag, stepLength_), DampingFor(want.angularDrag, stepLength_));

    using C = RigidbodyConstraints;
    btVector3 linear =
        FreeAxes(want.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    btVector3 angular =
        FreeAxes(want.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    body.updateInertiaTensor();
    if (!want.isKinematic) body.activate(true);

    proxy.applied = want;
    proxy.settingsValid = true;
    proxy.object.dynamic = !want.isKinematic;
    // Bullet sorts bodies into moving and fixed when they enter the world, and the pair
    // filter asks whether a body is dynamic only when a pair first appears.
    if (kinematicChanged && proxy.object.inWorld) {
        RemoveObject(proxy.object);
        AddObject(proxy.object);
    }
}

}  // namespace engine::physics_detail
