// A hinged door that the interaction ray opens and closes with a turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"
#include "game/common/IInteractable.h"

class InteractAbleDoor : public engine::Component, public IInteractable {
public:
    engine::Vec3 OpenPos{0.f};
    engine::Vec3 ClosePos{0.f};
    bool isOpen = false;
    bool TutorialOpen = false;

    static void Reflect(engine::TypeBuilder<InteractAbleDoor>& t);

    bool CanInteract() override { return true; }
    void Interact(PlayerInteraction* _PlayerInteraction) override;
};
