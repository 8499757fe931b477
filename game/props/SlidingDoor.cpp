/*
 * Records the closed position at start, then opens by a relative tween and closes by an absolute
 * one.
 */
#include "game/props/SlidingDoor.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"

using namespace engine;

void SlidingDoor::Reflect(TypeBuilder<SlidingDoor>& t) {
    t.Field("isOpen", &SlidingDoor::isOpen);
    t.Field("ClosePos", &SlidingDoor::ClosePos);
    t.Field("OpenPos", &SlidingDoor::OpenPos);
    t.Method("OpenDoor", &SlidingDoor::OpenDoor);
    t.Method("CloseDoor", &SlidingDoor::CloseDoor);
}
REGISTER_TYPE(SlidingDoor)

void SlidingDoor::Start() {
    // Overwrites a value set in the scene, so the door must start in its closed place.
    ClosePos = transform().localPosition();
}

// Neither operation stops a slide still running: both then move the door at once.
void SlidingDoor::OpenDoor() {
    Tween::LocalMove(transform(), OpenPos, kSlideSeconds).SetRelative().SetEase(Ease::InSine);
}

void SlidingDoor::CloseDoor() {
    // Not relative: a door recorded at x = 1 returns to 1 from wherever it stands.
    Tween::LocalMove(transform(), ClosePos, kSlideSeconds).SetEase(Ease::InSine);
}
