/*
 * Update times the steps from the character controller's motion and the sprint flag of the
 * player's input state. Start fetches both components from the same object, and Update uses them
 * without a check, so they must be present. Each time the timer passes the interval in force,
 * PlayFootstepSound picks a clip at random.
 */
#include "game/player/FootSteps.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/PlayerInputs.h"

using namespace engine;

void FootSteps::Reflect(TypeBuilder<FootSteps>& t) {
    t.Field("footstepAudioSource", &FootSteps::footstepAudioSource);
    t.Field("footstepSounds", &FootSteps::footstepSounds);
    t.Field("walkingStepInterval", &FootSteps::walkingStepInterval);
    t.Field("runningStepInterval", &FootSteps::runningStepInterval);
    t.Field("stepInterval", &FootSteps::stepInterval);
    t.Field("walkingSpeedThreshold", &FootSteps::walkingSpeedThreshold);
    t.Field("stepTimer", &FootSteps::stepTimer);
    t.Method("PlayFootstepSound", &FootSteps::PlayFootstepSound);
    t.Method("PlayLandingSound", &FootSteps::PlayLandingSound);
}
REGISTER_TYPE(FootSteps)

void FootSteps::Start() {
    characterController = GetComponent<CharacterController>();
    controller = GetComponent<PlayerInputs>();
}

void FootSteps::Update() {
    stepInterval = controller->sprint ? runningStepInterval : walkingStepInterval;
    // The speed is the length of the whole velocity vector, vertical part included.
    if (characterController->isGrounded() &&
        glm::length(characterController->velocity()) > walkingSpeedThreshold) {
        stepTimer += Time::deltaTime();
        // With an interval of 0.5 and frames of 0.2 s, the timer reads 0.2, 0.4, 0.6 and the step
        // falls on the third frame; the reset drops the extra 0.1.
        if (stepTimer > stepInterval) {
            PlayFootstepSound();
            stepTimer = 0.f;
        }
    } else {
        // Stopping or leaving the ground discards partial progress, so the next step comes a full
        // interval after movement resumes.
        stepTimer = 0.f;
    }
}

void FootSteps::PlayFootstepSound() {
    if (footstepSounds.empty()) return;
    int index = Random::Range(0, static_cast<int>(footstepSounds.size()));
    footstepAudioSource->clip = footstepSounds[static_cast<size_t>(index)];
    footstepAudioSource->Play();
}
