// The hover cart: pushed with the interaction ray, it follows a point that moves with the
// player; once a second it counts the valuables in its load box and lets them ride along.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"
#include "game/common/IInteractable.h"

class ValueableObject;

class TrollyCart : public engine::Component, public IInteractable {
public:
    engine::Vec3 ZoneScale{0.f};
    engine::Vec3 Offset{0.f};
    engine::LayerMask ValueableLayer;
    std::vector<engine::Ref<ValueableObject>> ObjectsInZone;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Transform> CartTarget;
    bool isGrabbing = false;
    float lerpSpeed = 5.f;

    static void Reflect(engine::TypeBuilder<TrollyCart>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool CanInteract() override { return true; }
    void Interact(PlayerInteraction* _PlayerInteraction) override;
    void DropCart();

    int value() const { return value_; }

private:
    void Tick();
    void NextTutorialStep();

    std::vector<engine::Ref<engine::Collider>> cols;
    int value_ = 0;
    bool TutorialGrabbed = false;
    bool TutorialDropped = false;
    bool TutorialItemDropped = false;
};
