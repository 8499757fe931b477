/*
 * Exposes the hinge's fields to reflection, enters and leaves the simulation as the component is
 * switched on and off, and reads the current angle from the Bullet constraint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation_internal.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    t.Field("anchor", &HingeJoint::anchor);
    t.Field("axis", &HingeJoint::axis);
    t.Field("connectedBody", &HingeJoint::connectedBody);
    t.Field("useLimits", &HingeJoint::useLimits);
    t.Field("minAngle", &HingeJoint::minAngle).Range(-180.f, 180.f);
    t.Field("maxAngle", &HingeJoint::maxAngle).Range(-180.f, 180.f);
}

REGISTER_TYPE(HingeJoint)

void HingeJoint::OnEnable() {
    PhysicsWorld::Get().simulation().Add(*this);
}

void HingeJoint::OnDisable() {
    if (simulation_) simulation_->Remove(*this);
}

float HingeJoint::angle() const {
    // Comes before the checks below, so they see the proxy and constraint as pending topology work
    // leaves them.
    if (simulation_) simulation_->UpdateTopology();
    if (!proxy_ || !proxy_->constraint) return 0.f;
    return proxy_->constraint->getHingeAngle() * math::kRad2Deg;
}

}  // namespace engine
