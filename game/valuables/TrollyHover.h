// Keeps the cart's body floating: a spring-damper toward a bobbing height above the ground,
// and an upright turn that keeps the heading.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeFwd.h"

class TrollyHover : public engine::Component {
public:
    float hoverHeight = 2.f;
    float bobbingAmount = 0.5f;
    float bobbingSpeed = 2.f;  // radians per second of game time
    engine::LayerMask GroundLayer;
    engine::Ref<engine::Transform> CastPos;
    engine::Ref<engine::Rigidbody> rb;
    float hoverForce = 10.f;  // upward acceleration per unit of height shortfall
    float hoverDamp = 5.f;

    static void Reflect(engine::TypeBuilder<TrollyHover>& t);

    void FixedUpdate() override;

    // The height that CastPos is pulled toward at a game time.
    float GoalHeight(double time) const;
    // The lift for a measured height and vertical velocity.
    float LiftAcceleration(float height, float goal, float verticalVelocity) const;
    // Upright with the heading of `rotation`.
    static engine::Quat Upright(const engine::Quat& rotation);
};
