#include "game/abilities/AbilityItem.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/level/UI_Manager.h"

using namespace engine;

void AbilityItem::Reflect(TypeBuilder<AbilityItem>& t) {
    t.Field("OnUseAbility", &AbilityItem::OnUseAbility);
    t.Field("AbilitySound", &AbilityItem::AbilitySound);
    t.Field("_Icon", &AbilityItem::_Icon);
    t.Method("UseAbility", &AbilityItem::UseAbility);
}
REGISTER_TYPE(AbilityItem)

void AbilityItem::OnEnable() {
    UI_Manager::instance->AbilityBtnIcon->sprite = _Icon;
    UI_Manager::instance->AbilityBtn->SetActive(true);
}

void AbilityItem::OnDisable() {
    // A used item hid the button when it left the hand; by the time it switches off, the
    // button may belong to a newer item. The hub is gone when the whole level unloads.
    if (used_ || !UI_Manager::instance.alive()) return;
    UI_Manager::instance->AbilityBtn->SetActive(false);
}

void AbilityItem::LeaveHand() {
    used_ = true;
    UI_Manager::instance->AbilityBtn->SetActive(false);
}
