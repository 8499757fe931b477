/*
 * Each physics step measures the ground distance below a cast point, applies a damped spring force
 * toward a bobbing goal height, and turns the body upright.
 */
#include "game/valuables/TrollyHover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void TrollyHover::Reflect(TypeBuilder<TrollyHover>& t) {
    t.Field("hoverHeight", &TrollyHover::hoverHeight);
    t.Field("bobbingAmount", &TrollyHover::bobbingAmount);
    t.Field("bobbingSpeed", &TrollyHover::bobbingSpeed);
    t.Field("GroundLayer", &TrollyHover::GroundLayer);
    t.Field("CastPos", &TrollyHover::CastPos);
    t.Field("rb", &TrollyHover::rb);
    t.Field("hoverForce", &TrollyHover::hoverForce);
    t.Field("hoverDamp", &TrollyHover::hoverDamp);
}
REGISTER_TYPE(TrollyHover)

float TrollyHover::GoalHeight(double time) const {
    return hoverHeight + bobbingAmount * static_cast<float>(std::sin(time * bobbingSpeed));
}

float TrollyHover::LiftAcceleration(float height, float goal, float verticalVelocity) const {
    // Goal 1, height 0.8, force 50, damping 5 and upward speed 0.5 give 10 - 2.5 = 7.5.
    return (goal - height) * hoverForce - verticalVelocity * hoverDamp;
}

Quat TrollyHover::Upright(const Quat& rotation) {
    // Keeps only the turn about the vertical axis, dropping pitch and roll.
    return math::AngleAxis(math::ToEuler(rotation).y, math::Up());
}

void TrollyHover::FixedUpdate() {
    RaycastHit hit;
    // Starting one unit up lets the ray hit even when the cast point touches the ground; distance
    // 1.4 then means height 0.4.
    Vec3 origin = CastPos->position() + math::Up();
    if (Physics::Raycast(origin, -math::Up(), hit, 10.f, GroundLayer)) {
        float height = hit.distance - 1.f;
        float a = LiftAcceleration(height, GoalHeight(Time::time()), rb->velocity().y);
        rb->AddForce(Vec3(0.f, a, 0.f), ForceMode::Acceleration);
    }
    // Runs without a ground hit too, when no lift is applied.
    float t = math::Clamp01(Time::fixedDeltaTime() * hoverDamp);
    rb->MoveRotation(math::Slerp(rb->rotation(), Upright(transform().rotation()), t));
}
