// A counted ability's HUD button: shows the uses left (stored in the preferences under the
// ability's name), takes the ability into the hand, and asks for a rewarded refill.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"

class Ability : public engine::Component {
public:
    std::string AbilityName;
    engine::Ref<engine::GameObject> VideoIcon;
    engine::Ref<engine::Text> AbilityCount;
    bool CanUse = false;
    engine::SceneEvent OnUseAbility;

    static void Reflect(engine::TypeBuilder<Ability>& t);

    void Start() override;

    void UseAbility();
    void RemoveAbility();
    void WatchAdToGetAbility();
    void GiveAbility();
    void RefreshAbility();

    // The stored count; a fresh install has one use.
    int Count() const;

private:
    void CheckAbilitiy();

    bool AbilityUsed = false;
};
