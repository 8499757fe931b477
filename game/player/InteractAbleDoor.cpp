/*
 * Swings a door between two local rotations, flipping isOpen at the start of the turn rather than
 * at its end. The first opening during a tutorial also completes the current tutorial step.
 */
#include "game/player/InteractAbleDoor.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/level/TutorialManager.h"

using namespace engine;

void InteractAbleDoor::Reflect(TypeBuilder<InteractAbleDoor>& t) {
    t.Field("OpenPos", &InteractAbleDoor::OpenPos);
    t.Field("ClosePos", &InteractAbleDoor::ClosePos);
    t.Field("isOpen", &InteractAbleDoor::isOpen);
    t.Field("TutorialOpen", &InteractAbleDoor::TutorialOpen);
    // Passing null works because Interact ignores its argument.
    t.Call("Interact", [](InteractAbleDoor& door) { door.Interact(nullptr); });
}
REGISTER_TYPE(InteractAbleDoor)

void InteractAbleDoor::Interact(PlayerInteraction*) {
    if (isOpen) {
        isOpen = false;
        // A turn still in progress is stopped first, so that two tweens do not pull the door in
        // opposite directions.
        Tween::Kill(transform());
        Tween::LocalRotate(transform(), ClosePos, 0.5f);
        return;
    }
    isOpen = true;
    Tween::Kill(transform());
    Tween::LocalRotate(transform(), OpenPos, 0.5f);
    // TutorialOpen makes this happen once per door: closing and reopening does not skip further
    // steps. Setting it in the scene keeps a door out of the tutorial.
    if (!TutorialOpen && TutorialManager::instance.alive()) {
        TutorialManager::instance->NextTutorial();
        TutorialOpen = true;
    }
}
