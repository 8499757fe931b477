// First-person mover: gravity and jump, ground test and fall damage, walking and sprinting
// on stamina, crouching; after the frame's ticks it turns the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeFwd.h"

class PlayerStats;
class PlayerInputs;

class FirstPersonController : public engine::Component {
public:
    float MoveSpeed = 4.f;
    float SprintSpeed = 6.f;
    float RotationSpeed = 1.f;
    float SpeedChangeRate = 10.f;
    float JumpHeight = 1.2f;
    float Gravity = -15.f;
    float JumpTimeout = 0.1f;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    engine::LayerMask GroundLayers;
    bool hasFallDamage = false;
    engine::Ref<PlayerStats> _PlayerStats;
    engine::Ref<engine::GameObject> CameraTarget;
    float TopClamp = 90.f;
    float BottomClamp = -90.f;

    // Run-time state (readable by tests and scenarios).
    bool isFalling = false;
    const float minFallTimer = 1.5f;
    const float maxFallTimer = 3.f;
    float currentFallTime = 0.f;
    float _cameraTargetPitch = 0.f;
    float _speed = 0.f;
    float _rotationVelocity = 0.f;
    float _verticalVelocity = 0.f;
    const float _terminalVelocity = 53.f;
    float _jumpTimeoutDelta = 0.f;
    bool isCrouching = false;
    static constexpr float _threshold = 0.01f;

    static void Reflect(engine::TypeBuilder<FirstPersonController>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    engine::CharacterController* Controller() const { return _controller.get(); }

    // Brings an angle into [-360, 360] once each way, then clamps it.
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);
    // The speed smoothing's rounding: three decimals, exact halves to even.
    static float RoundSpeed(float speed);

private:
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void Crouch();
    void CameraRotation();

    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<PlayerInputs> _input;
};
