/*
 * Sets up a level's quota and swaps the player between play and the death camera. Start runs once
 * and fixes TargetValue from the stored level number, or from the tutorial when one is live, then
 * writes it to the HUD. PlayerDie and PlayerRevive are a pair: the first hides the player and
 * shows the death camera, the second undoes that at StartPos. Both reach panels through
 * UI_Manager::instance, so a live UI_Manager has to be in the scene.
 */
#include "game/level/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/abilities/Ability.h"
#include "game/level/TutorialManager.h"
#include "game/level/UI_Manager.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerInputs.h"
#include "game/player/PlayerStats.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("Env", &GameManager::Env);
    t.Field("_Player", &GameManager::_Player);
    t.Field("_PlayerController", &GameManager::_PlayerController);
    t.Field("PlayerCam", &GameManager::PlayerCam);
    t.Field("DeathCam", &GameManager::DeathCam);
    t.Field("PlayerInput", &GameManager::PlayerInput);
    t.Field("currentLevel", &GameManager::currentLevel);
    t.Field("LevelQuotas", &GameManager::LevelQuotas);
    t.Field("TargetValue", &GameManager::TargetValue);
    t.Field("CurrentValue", &GameManager::CurrentValue);
    t.Field("BreakParticle", &GameManager::BreakParticle);
    t.Field("StartPos", &GameManager::StartPos);
    t.Field("isPaused", &GameManager::isPaused);
    t.Field("PlayerAbilities", &GameManager::PlayerAbilities);
    t.Method("PlayerDie", &GameManager::PlayerDie);
    t.Method("PlayerRevive", &GameManager::PlayerRevive);
    t.Method("RefreshAbilities", &GameManager::RefreshAbilities);
}
REGISTER_TYPE(GameManager)

void GameManager::Awake() {
    // A live earlier instance keeps its place, so a duplicate does not take over; a dead one is
    // replaced.
    if (!instance.alive()) instance = this;
    Env->SetActive(true);
}

void GameManager::Start() {
    currentLevel = Preferences::GetInt("Level", 0);
    // TutorialManager registers itself in Awake, which is why its presence is read here in Start.
    // The tutorial is tested first, so its quota wins even when the stored level has a table
    // entry.
    if (TutorialManager::instance.alive()) {
        TargetValue = 1000;
    } else if (LevelQuotas.empty()) {
        // An empty table cannot be indexed: say so once and play with the tutorial's quota.
        std::string scene = gameObject().scene() ? gameObject().scene()->name() : "?";
        Log::Error("GameManager in scene \"" + scene + "\" has an empty LevelQuotas table; using " +
                   std::to_string(kFallbackQuota));
        TargetValue = kFallbackQuota;
    } else if (currentLevel >= 0 && currentLevel < static_cast<int>(LevelQuotas.size())) {
        // The level number is a zero-based index: with quotas 500 and 800, level 1 gets 800.
        TargetValue = LevelQuotas[currentLevel];
    } else {
        // Past the end of the table the last quota repeats: with two entries, level 2 and level 7
        // both use entry 1. A negative stored level also lands here.
        TargetValue = LevelQuotas.back();
    }
    UI_Manager::instance->TargetAmount->text =
        "/<color=green>$</color>" + std::to_string(TargetValue);
}

void GameManager::PlayerDie() {
    _Player->gameObject().SetActive(false);
    UI_Manager::instance->PlayerControls->SetActive(false);
    PlayerCam->gameObject().SetActive(false);
    // The death camera takes over the player camera's pose before it is switched on, so the view
    // does not jump.
    DeathCam->SetPositionAndRotation(PlayerCam->position(), PlayerCam->rotation());
    DeathCam->gameObject().SetActive(true);
}

void GameManager::PlayerRevive() {
    // The character controller is off while the transform is moved to StartPos, and on again
    // before the player object is reactivated.
    _PlayerController->SetEnabled(false);
    UI_Manager::instance->RevivePanel->SetActive(false);
    _Player->transform().SetPositionAndRotation(StartPos->position(), StartPos->rotation());
    _PlayerController->SetEnabled(true);
    // Health is restored while the player object is still inactive, so it comes back with its
    // health already reset. CurrentValue is not touched: banked value survives a death.
    _Player->_PlayerStats->ResetHealth();
    _Player->gameObject().SetActive(true);
    UI_Manager::instance->PlayerControls->SetActive(true);
    PlayerCam->gameObject().SetActive(true);
    DeathCam->gameObject().SetActive(false);
    isPaused = false;
}

void GameManager::RefreshAbilities() {
    for (auto& ability : PlayerAbilities) ability->RefreshAbility();
}
