// The player's hand: clones an ability item from its template, uses it, or puts it back.
// An item already used is left to finish its work; only one still in the hand is replaced.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class AbilityItem;
class HealthPack;
class StunGranade;

class AbilityController : public engine::Component {
public:
    engine::Ref<StunGranade> _StunGranade;
    engine::Ref<HealthPack> _HealthPack;

    static void Reflect(engine::TypeBuilder<AbilityController>& t);

    void ThrowStunGranade();
    void UseHealthPack();
    void UseAbility();
    void ReturnItem();

    // The item spawned last, while it still exists.
    AbilityItem* item() const { return _Item.get(); }

private:
    void Spawn(AbilityItem& original);
    // Empties the hand: an unused item goes, a used one finishes on its own, and used ones
    // that have finished (switched off) are cleared away.
    void EmptyHand();

    engine::Ref<AbilityItem> _Item;
    std::vector<engine::Ref<AbilityItem>> finishing_;
    bool AbilityUsedTutorial = false;
};
