/*
 * Moves the player and turns the view from the values that PlayerInputs gathers. Each Update works
 * out vertical speed, tests the ground, moves the controller and handles crouching; LateUpdate
 * then turns the camera. The order matters: JumpAndGravity uses the ground result of the previous
 * frame and leaves the vertical speed that Move applies in this one. Stamina and health live in
 * PlayerStats, which Move and GroundedCheck change directly.
 */
#include "game/player/FirstPersonController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerInputs.h"
#include "game/player/PlayerStats.h"

using namespace engine;

void FirstPersonController::Reflect(TypeBuilder<FirstPersonController>& t) {
    t.Field("MoveSpeed", &FirstPersonController::MoveSpeed);
    t.Field("SprintSpeed", &FirstPersonController::SprintSpeed);
    t.Field("RotationSpeed", &FirstPersonController::RotationSpeed);
    t.Field("SpeedChangeRate", &FirstPersonController::SpeedChangeRate);
    t.Field("JumpHeight", &FirstPersonController::JumpHeight);
    t.Field("Gravity", &FirstPersonController::Gravity);
    t.Field("JumpTimeout", &FirstPersonController::JumpTimeout);
    t.Field("Grounded", &FirstPersonController::Grounded);
    t.Field("GroundedOffset", &FirstPersonController::GroundedOffset);
    t.Field("GroundedRadius", &FirstPersonController::GroundedRadius);
    t.Field("GroundLayers", &FirstPersonController::GroundLayers);
    t.Field("hasFallDamage", &FirstPersonController::hasFallDamage);
    t.Field("_PlayerStats", &FirstPersonController::_PlayerStats);
    t.Field("CameraTarget", &FirstPersonController::CameraTarget);
    t.Field("TopClamp", &FirstPersonController::TopClamp);
    t.Field("BottomClamp", &FirstPersonController::BottomClamp);
    t.Field("isFalling", &FirstPersonController::isFalling);
    t.Field("currentFallTime", &FirstPersonController::currentFallTime);
    t.Field("_cameraTargetPitch", &FirstPersonController::_cameraTargetPitch);
    t.Field("_speed", &FirstPersonController::_speed);
    t.Field("_verticalVelocity", &FirstPersonController::_verticalVelocity);
    t.Field("isCrouching", &FirstPersonController::isCrouching);
}
REGISTER_TYPE(FirstPersonController)

void FirstPersonController::Awake() {
    // A reference assigned in the scene takes precedence over the sibling component.
    if (!_PlayerStats) _PlayerStats = GetComponent<PlayerStats>();
}

void FirstPersonController::Start() {
    _controller = GetComponent<CharacterController>();
    _input = GetComponent<PlayerInputs>();
    _jumpTimeoutDelta = JumpTimeout;
}

void FirstPersonController::Update() {
    JumpAndGravity();
    GroundedCheck();
    Move();
    Crouch();
}

void FirstPersonController::LateUpdate() {
    CameraRotation();
}

void FirstPersonController::JumpAndGravity() {
    float dt = Time::deltaTime();
    if (Grounded) {
        // On the ground the fall speed is held at a small downward value instead of growing each
        // frame. An upward speed from a jump is left alone.
        if (_verticalVelocity < 0.f) _verticalVelocity = -2.f;
        // The take-off speed is the one that just reaches JumpHeight: 1.2 * -2 * -15 is 36, so the
        // speed is 6. Gravity has to be negative, or the root has no real value.
        if (_input->jump && _jumpTimeoutDelta <= 0.f)
            _verticalVelocity = std::sqrt(JumpHeight * -2.f * Gravity);
        if (_jumpTimeoutDelta >= 0.f) _jumpTimeoutDelta -= dt;
    } else {
        // The timeout restarts in the air and runs down on the ground, so a held jump key cannot
        // fire again at the moment of landing.
        _jumpTimeoutDelta = JumpTimeout;
        _input->jump = false;
    }
    // Gravity pulls only while the fall is slower than the terminal speed.
    if (_verticalVelocity > -_terminalVelocity) _verticalVelocity += Gravity * dt;
}

void FirstPersonController::GroundedCheck() {
    Vec3 p = transform().position();
    // A negative offset raises the centre: -0.14 puts it 0.14 above the player's position, and
    // with radius 0.5 the sphere reaches 0.36 below it.
    Vec3 centre(p.x, p.y - GroundedOffset, p.z);
    Grounded =
        Physics::CheckSphere(centre, GroundedRadius, GroundLayers, QueryTriggerInteraction::Ignore);
    // Grounded is already updated at this point, since jumping needs it even when falls do no
    // damage.
    if (!hasFallDamage) return;
    if (Grounded) {
        if (isFalling) {
            // Damage is the share of maxFallTimer spent in the air: 2.25 seconds with a MaxHealth
            // of 100 gives 75. It is not capped, so falls longer than 3 seconds exceed MaxHealth.
            int damage = static_cast<int>(currentFallTime / maxFallTimer *
                                          static_cast<float>(_PlayerStats->MaxHealth));
            _PlayerStats->TakeDamage(damage, DamageType::FallDamage);
            isFalling = false;
        }
        currentFallTime = 0.f;
    } else {
        // All time off the ground counts, including the rise. A default jump on level ground lasts
        // about 0.8 seconds (2 * 6 / 15), well below the 1.5 that marks a fall.
        currentFallTime += Time::deltaTime();
        if (currentFallTime > minFallTimer) isFalling = true;
    }
}

float FirstPersonController::RoundSpeed(float speed) {
    return static_cast<float>(std::nearbyint(static_cast<double>(speed) * 1000.0) / 1000.0);
}

void FirstPersonController::Move() {
    float dt = Time::deltaTime();
    PlayerStats& stats = *_PlayerStats;
    float targetSpeed = stats.currentStamina > 0.f && _input->sprint ? SprintSpeed : MoveSpeed;
    bool noMove = glm::length(_input->move) < 0.00001f;
    if (noMove) targetSpeed = 0.f;

    Vec3 velocity = _controller->velocity();
    // The starting point is the controller's own velocity, not the last _speed, so being stopped
    // by a wall also resets the acceleration. Vertical speed is left out.
    float currentHorizontalSpeed = glm::length(Vec3(velocity.x, 0.f, velocity.z));
    float inputMagnitude = _input->analogMovement ? glm::length(_input->move) : 1.f;

    // Sprinting costs 5 per second and rest returns 2, so 2 seconds of sprint take 5 to regain.
    // Holding sprint while standing still neither spends nor restores, and an empty bar stays
    // empty until the key is released.
    if (_input->sprint && targetSpeed > 0.f) {
        stats.currentStamina -= 5.f * dt;
        if (stats.currentStamina <= 0.f) stats.currentStamina = 0.f;
    } else if (!_input->sprint) {
        stats.currentStamina += 2.f * dt;
        if (stats.currentStamina >= stats.MaxStamina) stats.currentStamina = stats.MaxStamina;
    }
    stats.StaminaIndicator->text = std::to_string(static_cast<int>(stats.currentStamina));

    const float speedOffset = 0.1f;
    if (currentHorizontalSpeed < targetSpeed - speedOffset ||
        currentHorizontalSpeed > targetSpeed + speedOffset) {
        // The step is capped at 1 so that a long frame cannot overshoot. At 0.02 seconds and rate
        // 10 it is 0.2, which takes a standing player to 0.8 of a target of 4.
        float t = std::clamp(dt * SpeedChangeRate, 0.f, 1.f);
        _speed = RoundSpeed(currentHorizontalSpeed +
                            (targetSpeed * inputMagnitude - currentHorizontalSpeed) * t);
    } else {
        _speed = targetSpeed;
    }

    Vec3 direction(0.f);
    if (!noMove)
        direction = transform().right() * _input->move.x + transform().forward() * _input->move.y;
    float length = glm::length(direction);
    // Normalising keeps diagonals from being faster: input (1, 1) has length 1.41. The length test
    // avoids dividing by zero.
    direction = length > 0.00001f ? direction / length : Vec3(0.f);

    _controller->Move(direction * (_speed * dt) + Vec3(0.f, _verticalVelocity, 0.f) * dt);
}

void FirstPersonController::Crouch() {
    // isCrouching remembers the last applied state, so a tween starts once per change and not
    // every frame.
    if (_input->crouch && !isCrouching) {
        Tween::ScaleY(transform(), 0.5f, 0.5f);
        isCrouching = true;
    } else if (!_input->crouch && isCrouching) {
        Tween::ScaleY(transform(), 1.f, 0.5f);
        isCrouching = false;
    }
}

float FirstPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    // For example 370 becomes 10, while 800 becomes 440 and is then cut to the upper limit.
    if (lfAngle < -360.f) lfAngle += 360.f;
    if (lfAngle > 360.f) lfAngle -= 360.f;
    return std::clamp(lfAngle, lfMin, lfMax);
}

void FirstPersonController::CameraRotation() {
    Vec2 look = _input->look;
    // The threshold is compared with the squared length, so 0.01 ignores look input shorter than
    // 0.1.
    if (glm::dot(look, look) < _threshold) return;
    _cameraTargetPitch += look.y * RotationSpeed;
    _rotationVelocity = look.x * RotationSpeed;
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
    // Pitch is kept as a total and set on the camera target, which lets it be clamped. Yaw is
    // added to the body itself, so the walking direction follows the view.
    CameraTarget->transform().SetLocalRotation(math::AngleAxis(_cameraTargetPitch, math::Right()));
    transform().Rotate(Vec3(0.f, _rotationVelocity, 0.f));
}
