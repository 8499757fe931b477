// A simple first-person mover: walks a character controller by the move axes at one
// speed, jumps on "Jump", falls under gravity and plays a step while movement keys are
// held. No stamina, crouch, fall damage or view turn; pair it with a look component.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeFwd.h"

class PlayerMovement : public engine::Component {
public:
    engine::Ref<engine::CharacterController> controller;
    float speed = 8.f;       // units per second
    float gravity = -9.81f;  // units per second squared; negative is down
    float jumpHeight = 3.f;  // units
    engine::Ref<engine::Transform> groundCheck;
    float groundDistance = 0.4f;  // radius of the ground-test sphere
    engine::LayerMask groundMask;
    engine::AssetRef<engine::AudioClip> footStepSound;
    float footStepDelay = 0.f;  // seconds between steps

    // Run-time state (readable by tests and scenarios).
    engine::Vec3 velocity{0.f};  // only its vertical part ever changes
    bool isGrounded = false;
    float nextFootstep = 0.f;  // seconds left before the next step

    static void Reflect(engine::TypeBuilder<PlayerMovement>& t);

    void Start() override;
    void Update() override;

    static constexpr float kStepVolume = 0.7f;

private:
    bool MovementKeyHeld() const;

    engine::Ref<engine::AudioSource> audioSource_;
};
