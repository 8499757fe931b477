/*
 * While held, the cart eases each frame toward a point ahead of its target and turns to face the
 * same way. Separately, a one-second tick recounts the load, hands each item the cart's transform
 * and updates the text. Three one-way flags let grabbing, dropping and loading each advance the
 * tutorial once, in whatever order they happen.
 */
#include "game/valuables/TrollyCart.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/TutorialManager.h"
#include "game/valuables/LoadBox.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;

void TrollyCart::Reflect(TypeBuilder<TrollyCart>& t) {
    t.Field("ZoneScale", &TrollyCart::ZoneScale);
    t.Field("Offset", &TrollyCart::Offset);
    t.Field("ValueableLayer", &TrollyCart::ValueableLayer);
    t.Field("ObjectsInZone", &TrollyCart::ObjectsInZone);
    t.Field("ValueText", &TrollyCart::ValueText);
    t.Field("CartTarget", &TrollyCart::CartTarget);
    t.Field("isGrabbing", &TrollyCart::isGrabbing);
    t.Field("lerpSpeed", &TrollyCart::lerpSpeed);
    t.Method("DropCart", &TrollyCart::DropCart);
    t.Method("Tick", &TrollyCart::Tick);
}
REGISTER_TYPE(TrollyCart)

void TrollyCart::OnEnable() {
    CancelInvoke();
    InvokeRepeating("Tick", 1.f, 1.f);
}

void TrollyCart::OnDisable() {
    CancelInvoke();
}

void TrollyCart::Update() {
    if (!isGrabbing) return;
    Vec3 dir = CartTarget->forward();
    dir.y = 0.f;
    // A target looking straight up or down has no horizontal direction; normalizing a zero vector
    // would give NaN, so the direction becomes zero.
    dir = glm::length(dir) > 0.00001f ? glm::normalize(dir) : Vec3(0.f);
    Vec3 goal = CartTarget->position() + dir;
    // Keeps the cart's own height, so only the horizontal position follows.
    goal.y = transform().position().y;
    // At speed 5 and a 0.02 s frame the cart covers 0.1 of the gap; the clamp stops it
    // overshooting on long frames.
    float t = math::Clamp01(Time::deltaTime() * lerpSpeed);
    transform().SetPosition(math::Lerp(transform().position(), goal, t));
    Quat look = dir == Vec3(0.f) ? math::Identity() : math::LookRotation(dir, math::Up());
    transform().SetRotation(
        math::Lerp(transform().rotation(), look, math::Clamp01(Time::deltaTime() * 3.f)));
}

void TrollyCart::NextTutorialStep() {
    if (TutorialManager::instance.alive()) TutorialManager::instance->NextTutorial();
}

void TrollyCart::Interact(PlayerInteraction*) {
    isGrabbing = !isGrabbing;
    if (isGrabbing && !TutorialGrabbed) {
        TutorialGrabbed = true;
        NextTutorialStep();
    }
}

void TrollyCart::DropCart() {
    isGrabbing = false;
    if (!TutorialDropped) {
        TutorialDropped = true;
        NextTutorialStep();
    }
}

void TrollyCart::Tick() {
    ListValuablesInBox(transform().position() + Offset, ZoneScale, ValueableLayer, cols,
                       ObjectsInZone);
    value_ = 0;
    for (const auto& item : ObjectsInZone) {
        value_ += item->ItemValue;
        item->DisablePhysicsAfterTimer(&transform());
    }
    // Items worth 0 in total do not count as a load.
    if (!TutorialItemDropped && value_ > 0) {
        TutorialItemDropped = true;
        NextTutorialStep();
    }
    ValueText->text = std::to_string(value_) + " $";
}
