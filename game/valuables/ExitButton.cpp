/*
 * A press locks the button, plays the movement and raises OnInteract; unlocking is left to others,
 * as DrovikZone does after an extraction.
 */
#include "game/valuables/ExitButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"

using namespace engine;

void ExitButton::Reflect(TypeBuilder<ExitButton>& t) {
    t.Field("canInteract", &ExitButton::canInteract);
    t.Field("BtnModel", &ExitButton::BtnModel);
    t.Field("OnInteract", &ExitButton::OnInteract);
    t.Field("DownPos", &ExitButton::DownPos);
}
REGISTER_TYPE(ExitButton)

void ExitButton::Interact(PlayerInteraction*) {
    canInteract = false;
    // Two yoyo loops make one press: down to DownPos, then back.
    Tween::LocalMove(*BtnModel, DownPos, 0.75f)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, LoopType::Yoyo);
    OnInteract.Invoke();
}
