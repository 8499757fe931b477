/*
 * Turns a controller's hit on a non-kinematic body into a horizontal velocity for that body.
 */
#include "game/props/PushPhysics.h"

#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void PushPhysics::Reflect(TypeBuilder<PushPhysics>&) {}
REGISTER_TYPE(PushPhysics)

void PushPhysics::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Rigidbody* body = hit.rigidbody.get();
    if (!body || body->isKinematic) return;
    // Coming down onto the body: leave it to the ground contact.
    if (hit.moveDirection.y < -0.3f) return;
    // Replaces the velocity, vertical part included: a move direction of (0.6, 0, 0.8) gives (1.2,
    // 0, 1.6).
    body->SetVelocity(Vec3(hit.moveDirection.x, 0.f, hit.moveDirection.z) * pushPower);
}
