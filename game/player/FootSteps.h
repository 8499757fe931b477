// Plays a random step sound at a walking or running interval while the player moves on
// the ground. Sits beside the player's character controller and input state.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeFwd.h"

class PlayerInputs;

class FootSteps : public engine::Component {
public:
    engine::Ref<engine::AudioSource> footstepAudioSource;
    std::vector<engine::AssetRef<engine::AudioClip>> footstepSounds;
    float walkingStepInterval = 0.5f;
    float runningStepInterval = 0.3f;
    float stepInterval = 0.5f;           // the interval in force, rewritten every frame
    float walkingSpeedThreshold = 1.0f;  // units per second that must be exceeded

    static void Reflect(engine::TypeBuilder<FootSteps>& t);

    void Start() override;
    void Update() override;

    void PlayFootstepSound();
    void PlayLandingSound() {}

    // Seconds since the last step (readable by tests and scenarios).
    float stepTimer = 0.f;

private:
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<PlayerInputs> controller;
};
