// What the player can use by looking at it and pressing interact.
#pragma once

class PlayerInteraction;

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool CanInteract() = 0;
    virtual void Interact(PlayerInteraction* _PlayerInteraction) = 0;
};
