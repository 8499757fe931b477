/*
 * Polls the devices once per frame and leaves the results in public fields for other components to
 * read. ItemSway and FootSteps, for example, take look and sprint from here. Movement, look and
 * held keys are overwritten every frame, crouch is a toggle that persists, and interaction is
 * passed on as a direct call instead of a flag.
 */
#include "game/player/PlayerInputs.h"

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/PlayerInteraction.h"

using namespace engine;

namespace {
constexpr int kSprintKey = 304;    // left Shift
constexpr int kJumpKey = 32;       // space bar
constexpr int kCrouchKey = 99;     // C
constexpr int kGrabKey = 101;      // E
constexpr int kInteractKey = 102;  // F
}  // namespace

void PlayerInputs::Reflect(TypeBuilder<PlayerInputs>& t) {
    t.Field("move", &PlayerInputs::move);
    t.Field("look", &PlayerInputs::look);
    t.Field("jump", &PlayerInputs::jump);
    t.Field("sprint", &PlayerInputs::sprint);
    t.Field("crouch", &PlayerInputs::crouch);
    t.Field("CastGrab", &PlayerInputs::CastGrab);
    t.Field("canInteract", &PlayerInputs::canInteract);
    t.Field("analogMovement", &PlayerInputs::analogMovement);
    t.Field("cursorLocked", &PlayerInputs::cursorLocked);
    t.Field("cursorInputForLook", &PlayerInputs::cursorInputForLook);
    t.Field("_PlayerInteraction", &PlayerInputs::_PlayerInteraction);
    t.Method("MoveInput", &PlayerInputs::MoveInput);
    t.Method("LookInput", &PlayerInputs::LookInput);
    t.Method("JumpInput", &PlayerInputs::JumpInput);
    t.Method("SprintInput", &PlayerInputs::SprintInput);
    t.Method("CrouchInput", &PlayerInputs::CrouchInput);
    t.Method("SetCursorState", &PlayerInputs::SetCursorState);
}
REGISTER_TYPE(PlayerInputs)

void PlayerInputs::Update() {
    OnMove();
    OnLook();
    OnSprint();
    OnJump();
    OnCrouch();
    OnCast();
    // Runs last, so the fields above already hold this frame's input when the interaction is
    // carried out.
    OnInteract();
}

// The focus argument is ignored: gaining and losing focus both reapply the cursorLocked setting.
void PlayerInputs::OnApplicationFocus(bool) {
    SetCursorState(cursorLocked);
}

void PlayerInputs::SetCursorState(bool newState) {
    Cursor::SetLockState(newState ? CursorLockMode::Locked : CursorLockMode::None);
}

void PlayerInputs::OnMove() {
    move = Vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
}

void PlayerInputs::OnLook() {
    // The vertical axis is negated, so a positive "Mouse Y" gives a negative look.y; readers of
    // look must expect that sign.
    Vec2 delta(Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y"));
    // While the flag is off, look is not written and keeps its last value.
    if (cursorInputForLook) look = delta;
}

void PlayerInputs::OnSprint() {
    sprint = Input::GetKey(kSprintKey);
}
void PlayerInputs::OnJump() {
    // Stays true for as long as the key is down, not just on the frame of the press.
    jump = Input::GetKey(kJumpKey);
}

void PlayerInputs::OnCrouch() {
    // Reacts to the press alone; testing the held key would flip the state on every frame.
    if (Input::GetKeyDown(kCrouchKey)) crouch = !crouch;
}

void PlayerInputs::OnCast() {
    CastGrab = Input::GetKey(kGrabKey);
}

void PlayerInputs::OnInteract() {
    // canInteract is tested first, so _PlayerInteraction is not touched while interaction is off.
    if (canInteract && Input::GetKeyDown(kInteractKey)) _PlayerInteraction->Interact();
}
