// Rigidbody: puts its object (and the colliders on it and on children without a body of
// their own) under the physics simulation. Dynamic bodies write their pose back to the
// transform after every step; kinematic bodies follow their transform and push dynamic
// ones. The fields are read at every physics step, so code may change them at any time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

namespace physics_detail {
class Simulation;
struct BodyProxy;
}  // namespace physics_detail

class Rigidbody : public Component {
public:
    float mass = 1.f;           // kilograms
    float drag = 0.f;           // linear damping: velocity falls by 1 / (1 + drag * dt) a step
    float angularDrag = 0.05f;  // the same for spin
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform (or MovePosition), not by forces
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    static void Reflect(TypeBuilder<Rigidbody>& t);

    void OnEnable() override;
    void OnDisable() override;

    // Metres per second. Zero while the body is out of the world; setting it then does
    // nothing. A kinematic body's velocity comes from its motion and cannot be set.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // The body's pose in the simulation (its transform's while it is out of the world).
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body to the pose at the next physics step: a kinematic body travels there
    // (pushing what is in the way); a dynamic body is placed there keeping its velocity.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // The force acts at a world point, so it also turns the body.
    void AddForceAtPosition(const Vec3& force, const Vec3& point,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // A resting body sleeps until something touches it or code moves it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend class physics_detail::Simulation;
    physics_detail::Simulation* simulation_ = nullptr;
    physics_detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
