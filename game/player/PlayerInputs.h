// The player's input state, polled from the touch-input layer every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

class PlayerInteraction;

class PlayerInputs : public engine::Component {
public:
    engine::Vec2 move{0.f};
    engine::Vec2 look{0.f};
    bool jump = false;
    bool sprint = false;
    bool crouch = false;
    // A level, not a press: GrabController takes a body while this is true and lets go on the
    // first frame it reads false.
    bool CastGrab = false;
    // Written by PlayerInteraction::Update from the result of its ray, so a value set elsewhere
    // lasts until that next runs.
    bool canInteract = false;
    bool analogMovement = false;
    bool cursorLocked = true;
    bool cursorInputForLook = true;
    engine::Ref<PlayerInteraction> _PlayerInteraction;

    static void Reflect(engine::TypeBuilder<PlayerInputs>& t);

    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void MoveInput(engine::Vec2 newMoveDirection) { move = newMoveDirection; }
    void LookInput(engine::Vec2 newLookDirection) { look = newLookDirection; }
    void JumpInput(bool newJumpState) { jump = newJumpState; }
    void SprintInput(bool newSprintState) { sprint = newSprintState; }
    // Flips the stored state where the other setters overwrite it, so call it once per press: two
    // calls in a row cancel out.
    void CrouchInput() { crouch = !crouch; }
    void SetCursorState(bool newState);

private:
    void OnMove();
    void OnLook();
    void OnSprint();
    void OnJump();
    void OnCrouch();
    void OnCast();
    void OnInteract();
};
