/*
 * Each frame turns the look input into a target tilt and moves the local rotation part of the way
 * there; with no look input the target is the untilted rotation.
 */
#include "game/player/ItemSway.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerInputs.h"

using namespace engine;

void ItemSway::Reflect(TypeBuilder<ItemSway>& t) {
    t.Field("smooth", &ItemSway::smooth);
    t.Field("multiplier", &ItemSway::multiplier);
    t.Field("_Input", &ItemSway::_Input);
}
REGISTER_TYPE(ItemSway)

void ItemSway::Start() {
    _Input = GameManager::instance->PlayerInput;
}

void ItemSway::Update() {
    float x = _Input->look.x * multiplier;
    float y = _Input->look.y * multiplier;
    Quat target = math::AngleAxis(-y, math::Right()) * math::AngleAxis(x, math::Up());
    // With smooth at 8, a 0.02 s frame covers 0.16 of the way; a 0.2 s frame would give 1.6, which
    // the clamp holds at 1.
    float t = math::Clamp01(smooth * Time::deltaTime());
    transform().SetLocalRotation(math::Slerp(transform().localRotation(), target, t));
}
