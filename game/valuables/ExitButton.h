// The extraction zone's push button: locks itself, plays its press and raises its event.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"
#include "game/common/IInteractable.h"

class ExitButton : public engine::Component, public IInteractable {
public:
    bool canInteract = false;
    engine::Ref<engine::Transform> BtnModel;
    engine::SceneEvent OnInteract;
    engine::Vec3 DownPos{0.f};

    static void Reflect(engine::TypeBuilder<ExitButton>& t);

    bool CanInteract() override { return canInteract; }
    void Interact(PlayerInteraction* _PlayerInteraction) override;
};
