/*
 * Each frame a ray from CastPos is resolved to an IInteractable, and whether that target can be
 * used goes to both the input state and the interact button. Interact casts no ray of its own: it
 * acts on the target the last Update stored. UI_Manager::instance must be set before Start, which
 * takes the button from it.
 */
#include "game/player/PlayerInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/IInteractable.h"
#include "game/level/UI_Manager.h"
#include "game/player/PlayerInputs.h"

using namespace engine;

void PlayerInteraction::Reflect(TypeBuilder<PlayerInteraction>& t) {
    t.Field("CastPos", &PlayerInteraction::CastPos);
    t.Field("castLength", &PlayerInteraction::castLength);
    t.Field("interactableLayer", &PlayerInteraction::interactableLayer);
    t.Field("_Input", &PlayerInteraction::_Input);
    t.Field("Torch", &PlayerInteraction::Torch);
    t.Method("Interact", &PlayerInteraction::Interact);
}
REGISTER_TYPE(PlayerInteraction)

void PlayerInteraction::Start() {
    interactBtn = UI_Manager::instance->InteractBtn;
    Torch->SetActive(true);
}

IInteractable* PlayerInteraction::TargetOf(const RaycastHit& hit) {
    GameObject* owner = nullptr;
    // The body is asked first, so a collider on a child object still leads to the object that
    // carries the Rigidbody.
    if (Rigidbody* body = hit.rigidbody.get())
        owner = &body->gameObject();
    else if (Collider* collider = hit.collider.get())
        owner = &collider->gameObject();
    return owner ? owner->GetComponent<IInteractable>() : nullptr;
}

void PlayerInteraction::Update() {
    bool hitSomething = Physics::Raycast(CastPos->position(), CastPos->forward(), hit, castLength,
                                         interactableLayer);
    currentTarget = hitSomething ? TargetOf(hit) : nullptr;
    // IInteractable gives no handle, so a cross-cast reaches the Component side of the same
    // object. A null target casts to null and leaves an empty handle.
    auto* component = dynamic_cast<Component*>(currentTarget);
    currentTargetHandle_ = component ? component->handle() : ObjectHandle{};
    // A target that cannot be used now stays the target, but offers nothing.
    bool usable = currentTarget && currentTarget->CanInteract();
    _Input->canInteract = usable;
    interactBtn->SetActive(usable);
}

void PlayerInteraction::Interact() {
    // The target may be destroyed after the last Update, so its handle is looked up before the
    // plain pointer is followed.
    if (currentTarget && Object::Lookup(currentTargetHandle_)) currentTarget->Interact(this);
}
