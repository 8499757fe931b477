// The interaction ray: finds the usable thing ahead of the view, shows the interact button
// while it can be used, and uses it on request. Switches the torch on at start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeFwd.h"

class IInteractable;
class PlayerInputs;

class PlayerInteraction : public engine::Component {
public:
    engine::Ref<engine::Transform> CastPos;
    float castLength = 0.f;
    engine::LayerMask interactableLayer;
    engine::Ref<PlayerInputs> _Input;
    IInteractable* currentTarget = nullptr;
    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> interactBtn;
    engine::Ref<engine::GameObject> Torch;

    static void Reflect(engine::TypeBuilder<PlayerInteraction>& t);

    void Start() override;
    void Update() override;

    void Interact();

    // The usable component on the object a hit names: the object of the body that owns the
    // collider, or the collider's own object when it has no body.
    static IInteractable* TargetOf(const engine::RaycastHit& hit);

private:
    // currentTarget is a plain pointer to a component: keep its handle to know it is alive.
    engine::ObjectHandle currentTargetHandle_;
};
