/*
 * Keeps a use count in the preferences and derives the button's state from it: a change is stored
 * first, then CheckAbilitiy reads it back into CanUse, icon and label. A live TutorialManager
 * overrides the count. UseAbility only hands the ability out; the count drops in RemoveAbility.
 */
#include "game/abilities/Ability.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad_Manager.h"
#include "game/level/TutorialManager.h"
#include "game/level/UI_Manager.h"

using namespace engine;

void Ability::Reflect(TypeBuilder<Ability>& t) {
    t.Field("AbilityName", &Ability::AbilityName);
    t.Field("VideoIcon", &Ability::VideoIcon);
    t.Field("AbilityCount", &Ability::AbilityCount);
    t.Field("CanUse", &Ability::CanUse);
    t.Field("OnUseAbility", &Ability::OnUseAbility);
    t.Method("UseAbility", &Ability::UseAbility);
    t.Method("RemoveAbility", &Ability::RemoveAbility);
    t.Method("WatchAdToGetAbility", &Ability::WatchAdToGetAbility);
    t.Method("GiveAbility", &Ability::GiveAbility);
    t.Method("RefreshAbility", &Ability::RefreshAbility);
}
REGISTER_TYPE(Ability)

void Ability::Start() {
    CheckAbilitiy();
}

int Ability::Count() const {
    return Preferences::GetInt(AbilityName, 1);
}

// A count of 3 shows "3"; 0 shows "+" with the icon on; a tutorial shows "1" and allows use
// whatever is stored.
void Ability::CheckAbilitiy() {
    int count = Count();
    bool tutorial = TutorialManager::instance.alive();
    CanUse = tutorial || count > 0;
    VideoIcon->SetActive(!CanUse);
    AbilityCount->text = tutorial ? std::string("1") : CanUse ? std::to_string(count) : "+";
}

void Ability::RefreshAbility() {
    CheckAbilitiy();
}

void Ability::UseAbility() {
    CheckAbilitiy();
    if (!CanUse) {
        UI_Manager::instance->ShowBuyAbilityPanel(this);
        return;
    }
    // AbilityUsed lets this button move the tutorial on once only, however often it is pressed.
    if (!AbilityUsed && TutorialManager::instance.alive()) {
        TutorialManager::instance->NextTutorial();
        AbilityUsed = true;
    }
    // Cleared before the listeners run; the next CheckAbilitiy works it out again.
    CanUse = false;
    OnUseAbility.Invoke();
}

void Ability::RemoveAbility() {
    if (!TutorialManager::instance.alive()) Preferences::SetInt(AbilityName, Count() - 1);
    CheckAbilitiy();
}

void Ability::WatchAdToGetAbility() {
    if (!Ad_Manager::instance.alive()) {
        std::string line = "No ad manager: no rewarded ad to refill ";
        line += AbilityName;
        Log::Info(line);
        return;
    }
    // Listeners left from earlier requests go first, or one finished ad could grant several uses.
    Ad_Manager::instance->onRewardedComplete.RemoveAllListeners();
    Ad_Manager::instance->onRewardedComplete.AddListener(*this, [this] { GiveAbility(); });
    Ad_Manager::instance->ShowRewardedAd();
}

void Ability::GiveAbility() {
    Preferences::SetInt(AbilityName, Count() + 1);
    CheckAbilitiy();
}
