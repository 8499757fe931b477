// HingeJoint: pins the Rigidbody on its object to a connected body, or to the world, so
// that it only turns about one axis through the anchor. Read when the joint enters the
// world; change the fields, then switch the joint off and on to apply them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class Simulation;
struct JointProxy;
}  // namespace physics_detail

class HingeJoint : public Component {
public:
    Vec3 anchor{0.f};              // in the object's own space
    Vec3 axis{1.f, 0.f, 0.f};      // in the object's own space
    Ref<Rigidbody> connectedBody;  // empty: pinned to the world where it stands
    bool useLimits = false;
    float minAngle = -90.f;  // degrees from the pose the joint started in
    float maxAngle = 90.f;

    static void Reflect(TypeBuilder<HingeJoint>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The hinge's turn from its starting pose, in degrees; 0 while it is not in the world.
    float angle() const;

private:
    friend class physics_detail::Simulation;
    physics_detail::Simulation* simulation_ = nullptr;
    physics_detail::JointProxy* proxy_ = nullptr;
};

}  // namespace engine
