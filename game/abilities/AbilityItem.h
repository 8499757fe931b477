// The base of the hand-held ability items: the use button shows while an item is held and
// hides once it is used.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Sprite.h"

class AbilityItem : public engine::Component {
public:
    engine::SceneEvent OnUseAbility;
    engine::Ref<engine::AudioSource> AbilitySound;
    engine::AssetRef<engine::Sprite> _Icon;

    static void Reflect(engine::TypeBuilder<AbilityItem>& t);

    void OnEnable() override;
    void OnDisable() override;

    virtual void UseAbility() {}

    // Used: no longer in the hand, though it may still be at work (a heal on its way, a
    // grenade in flight).
    bool used() const { return used_; }

protected:
    // Hides the use button: the item has left the hand.
    void LeaveHand();

private:
    bool used_ = false;
};
