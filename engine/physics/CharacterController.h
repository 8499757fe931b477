// CharacterController: an upright capsule that code moves by a displacement. It slides
// along what it meets, walks up steps no higher than stepOffset, will not climb slopes
// steeper than slopeLimit, and never pushes bodies itself (OnControllerColliderHit tells
// the object's components what it touched). For others it is a collider of its object:
// queries, triggers and falling bodies meet it. It follows its object's scale.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

class CharacterController : public Collider {
public:
    float height = 2.f;   // end to end, before the object's Y scale
    float radius = 0.5f;  // before the larger of the X and Z scales
    Vec3 center{0.f};     // in the object's own space
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;  // degrees
    float skinWidth = 0.08f;  // the gap it keeps from what it touches

    static void Reflect(TypeBuilder<CharacterController>& t);
    ColliderShape shape() const override;

    // Moves by `motion` (world units) now, and calls OnControllerColliderHit on this
    // object's components for each collider met. Does nothing while switched off.
    CollisionFlags Move(const Vec3& motion);

    // The last move touched something below.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last move's actual displacement over the frame time; zero at time scale 0.
    Vec3 velocity() const { return velocity_; }

private:
    // Takes the move: the object goes by `moved`, the flags, ground and velocity are kept.
    CollisionFlags Settle(physics_detail::Simulation& simulation,
                          physics_detail::ColliderProxy& self, const Vec3& moved,
                          CollisionFlags flags, std::optional<float> ground);

    bool grounded_ = false;
    float groundHeight_ = 0.f;      // where the last move touched ground: steps count from here
    uint64_t settledRevision_ = 0;  // the world's revision when the last move ended
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.f};
};

}  // namespace engine
