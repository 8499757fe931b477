/*
 * Passes a body component's calls on to its Bullet body. Enabling adds the component to the
 * simulation, a friend class, and disabling removes it. Calls that push, spin, wake or put to
 * sleep first ask Ready for the Bullet body and do nothing when it is null or the component is
 * kinematic. The getters read the Bullet body without that preparation, and pose moves are left in
 * the proxy as requests for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Simulation_internal.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The body ready for an operation, or null while it is out of the world.
btRigidBody* Ready(physics_detail::Simulation* simulation, physics_detail::BodyProxy* proxy) {
    return simulation && proxy ? simulation->PrepareBody(*proxy) : nullptr;
}

}  // namespace

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
    t.Method("WakeUp", &Rigidbody::WakeUp);
    t.Method("Sleep", &Rigidbody::Sleep);
}

REGISTER_TYPE(Rigidbody)

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().simulation().Add(*this);
}

void Rigidbody::OnDisable() {
    if (simulation_) simulation_->Remove(*this);
}

Vec3 Rigidbody::velocity() const {
    return proxy_ && proxy_->body ? physics_detail::ToVec3(proxy_->body->getLinearVelocity())
                                  : Vec3(0.f);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    btRigidBody* body = Ready(simulation_, proxy_);
    if (!body || isKinematic) return;
    // Bullet's setter ignores the linear factor, so it is applied here: (3,4,0) with factor
    // (0,1,1) becomes (0,4,0). A sleeping body would not move with its new velocity, hence the
    // wake-up.
    body->setLinearVelocity(physics_detail::ToBt(v) * body->getLinearFactor());
    body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return proxy_ && proxy_->body ? physics_detail::ToVec3(proxy_->body->getAngularVelocity())
                                  : Vec3(0.f);
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
    btRigidBody* body = Ready(simulation_, proxy_);
    if (!body || isKinematic) return;
    body->setAngularVelocity(physics_detail::ToBt(v) * body->getAngularFactor());
    body->activate(true);
}

// A pending MovePosition does not show here until a step has applied it.
Vec3 Rigidbody::position() const {
    if (!proxy_ || !proxy_->body) return transform().position();
    return physics_detail::ToVec3(proxy_->body->getWorldTransform().getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!proxy_ || !proxy_->body) return transform().rotation();
    return physics_detail::ToQuat(proxy_->body->getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(const Vec3& p) {
    // Of several calls before a step the last wins; without a proxy the request is dropped.
    if (proxy_) proxy_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (proxy_) proxy_->moveRotation = glm::normalize(q);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = Ready(simulation_, proxy_);
    if (!body || isKinematic) return;
    btVector3 f = physics_detail::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 3 m/s² on 4 kg
            // becomes 12 N.
            body->applyCentralForce(f * proxy_->applied.mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    btRigidBody* body = Ready(simulation_, proxy_);
    if (!body || isKinematic) return;
    btVector3 f = physics_detail::ToBt(force);
    // Bullet wants the lever from the centre of mass, in world axes: 10 N along +y applied 2 m
    // along +x gives the torque (2,0,0) x (0,10,0) = (0,0,20).
    btVector3 arm = physics_detail::ToBt(point) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * proxy_->applied.mass, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // An impulse lets the change turn the body too. The mass cancels for the linear part,
            // while the turn still depends on the inertia.
            body->applyImpulse(f * proxy_->applied.mass, arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = Ready(simulation_, proxy_);
    if (!body || isKinematic) return;
    btVector3 t = physics_detail::ToBt(torque);
    // Mass-free modes scale by the inertia so that they give the asked angular change.
    btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies by the inverse inertia later: with 2 kg m² about the axis, asking
            // for 3 rad/s² takes a torque of 6.
            body->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet has merely marked as wanting to deactivate still counts as awake, as does
    // one out of the world.
    return proxy_ && proxy_->body && proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* body = Ready(simulation_, proxy_);
    if (!body || isKinematic) return;
    // Clearing both velocities keeps the old motion from coming back on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Ready(simulation_, proxy_); body && !isKinematic) body->activate(true);
}

}  // namespace engine
