/*
 * Moves the character in two passes per frame, first along the ground from the input axes and then
 * vertically from the stored velocity. The ground test at the top of Update feeds the velocity
 * reset, the jump and the footstep check, so it has to come first. Footsteps run on their own
 * countdown, driven by the held keys and not by the distance covered.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace {
constexpr int kKeyA = 97;
constexpr int kKeyS = 115;
constexpr int kKeyD = 100;
constexpr int kKeyW = 119;
}  // namespace

void PlayerMovement::Reflect(TypeBuilder<PlayerMovement>& t) {
    t.Field("controller", &PlayerMovement::controller);
    t.Field("speed", &PlayerMovement::speed);
    t.Field("gravity", &PlayerMovement::gravity);
    t.Field("jumpHeight", &PlayerMovement::jumpHeight);
    t.Field("groundCheck", &PlayerMovement::groundCheck);
    t.Field("groundDistance", &PlayerMovement::groundDistance);
    t.Field("groundMask", &PlayerMovement::groundMask);
    t.Field("velocity", &PlayerMovement::velocity);
    t.Field("isGrounded", &PlayerMovement::isGrounded);
    t.Field("footStepSound", &PlayerMovement::footStepSound);
    t.Field("footStepDelay", &PlayerMovement::footStepDelay);
    t.Field("nextFootstep", &PlayerMovement::nextFootstep);
}
REGISTER_TYPE(PlayerMovement)

void PlayerMovement::Start() {
    audioSource_ = GetComponent<AudioSource>();
}

void PlayerMovement::Update() {
    float dt = Time::deltaTime();
    isGrounded = Physics::CheckSphere(groundCheck->position(), groundDistance, groundMask);
    // Without this reset the fall speed would keep growing while the character stands. A small
    // downward speed remains, in place of zero, to hold it against the ground.
    if (isGrounded && velocity.y < 0.f) velocity.y = -2.f;

    float x = Input::GetAxis("Horizontal");
    float z = Input::GetAxis("Vertical");
    // The axes are applied along the object's own right and forward, so turning the object turns
    // the walking direction.
    Vec3 move = transform().right() * x + transform().forward() * z;
    controller->Move(move * speed * dt);

    // An upward gravity or a negative height has no take-off speed: such a jump stays put
    // rather than turning the velocity into NaN.
    if (Input::GetButtonDown("Jump") && isGrounded)
        velocity.y = std::sqrt(std::max(0.f, jumpHeight * -2.f * gravity));
    // With the defaults a jump starts at sqrt(3 * 2 * 9.81), about 7.67 units per second, and
    // gravity already takes its share on that same frame.
    velocity.y += gravity * dt;
    // The velocity is scaled by dt a second time here because gravity is an acceleration: once for
    // speed, once for distance.
    controller->Move(velocity * dt);

    if (MovementKeyHeld()) {
        // The countdown moves only while a key counts as held; on release it pauses and later goes
        // on from the same value.
        nextFootstep -= dt;
        if (nextFootstep <= 0.f) {
            audioSource_->PlayOneShot(footStepSound, kStepVolume);
            // Adding the delay, not assigning it, carries the overshoot along: at -0.02 with a
            // delay of 0.5 the next step is due in 0.48 s.
            nextFootstep += footStepDelay;
        }
    }
}

bool PlayerMovement::MovementKeyHeld() const {
    return Input::GetKey(kKeyA) || Input::GetKey(kKeyS) || Input::GetKey(kKeyD) ||
           (Input::GetKey(kKeyW) && isGrounded);
}
