/*
 * Both spawn methods go through Spawn, which empties the hand, clones the template at its own
 * place and parent, and switches the clone on. UseAbility lets the held item act but leaves it in
 * _Item. It moves to finishing_ only when the next spawn or ReturnItem calls EmptyHand, and a
 * later EmptyHand clears it away.
 */
#include "game/abilities/AbilityController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/abilities/HealthPack.h"
#include "game/abilities/StunGranade.h"
#include "game/level/TutorialManager.h"
#include "game/level/UI_Manager.h"

using namespace engine;

void AbilityController::Reflect(TypeBuilder<AbilityController>& t) {
    t.Field("_StunGranade", &AbilityController::_StunGranade);
    t.Field("_HealthPack", &AbilityController::_HealthPack);
    t.Method("ThrowStunGranade", &AbilityController::ThrowStunGranade);
    t.Method("UseHealthPack", &AbilityController::UseHealthPack);
    t.Method("UseAbility", &AbilityController::UseAbility);
    t.Method("ReturnItem", &AbilityController::ReturnItem);
}
REGISTER_TYPE(AbilityController)

void AbilityController::ThrowStunGranade() {
    Spawn(*_StunGranade);
}

void AbilityController::UseHealthPack() {
    Spawn(*_HealthPack);
}

void AbilityController::EmptyHand() {
    // A finished item is either gone already, as a health pack destroys itself, or switched off,
    // as a grenade is after exploding. The second kind still has to be destroyed here.
    std::erase_if(finishing_, [](const Ref<AbilityItem>& item) {
        if (!item.alive()) return true;
        if (item->gameObject().activeSelf()) return false;
        Destroy(&item->gameObject());
        return true;
    });
    if (AbilityItem* held = _Item.get()) {
        if (!held->used() || !held->gameObject().activeSelf())
            Destroy(&held->gameObject());
        else
            finishing_.push_back(_Item);
    }
    _Item = {};
}

void AbilityController::Spawn(AbilityItem& original) {
    EmptyHand();
    Transform& from = original.transform();
    GameObject* clone =
        Instantiate(original.gameObject(), from.position(), from.rotation(), from.parent());
    if (!clone) return;
    // The clone is stored before it is switched on, so item() already answers with it while its
    // OnEnable runs.
    _Item = clone->GetComponent<AbilityItem>();
    clone->SetActive(true);
}

void AbilityController::UseAbility() {
    AbilityItem* held = _Item.get();
    // A used item stays in _Item until the hand is emptied, so without the used() test a second
    // press would use it again.
    if (!held || held->used()) return;
    held->UseAbility();
    // The flag is set only when a TutorialManager was there to advance, so a use without one does
    // not spend the tutorial step.
    if (!AbilityUsedTutorial && TutorialManager::instance.alive()) {
        TutorialManager::instance->NextTutorial();
        AbilityUsedTutorial = true;
    }
}

void AbilityController::ReturnItem() {
    EmptyHand();
    UI_Manager::instance->AbilityBtn->SetActive(false);
}
