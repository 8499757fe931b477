/*
 * Switches the level's panels and, along with them, the time scale, the game manager's paused flag
 * and the HUD. The ways out to another scene go through one loading routine, which sets time
 * running again. Click sounds and ads are skipped when their manager is not alive, but the panels
 * and the game manager are used directly and must exist.
 */
#include "game/level/UI_Manager.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/abilities/Ability.h"
#include "game/ads/Ad_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/TutorialManager.h"
#include "game/menus/MusicController.h"
#include "game/valuables/PricePanel.h"

using namespace engine;

void UI_Manager::Reflect(TypeBuilder<UI_Manager>& t) {
    t.Field("WinPanel", &UI_Manager::WinPanel);
    t.Field("LosePanel", &UI_Manager::LosePanel);
    t.Field("LoadingPanel", &UI_Manager::LoadingPanel);
    t.Field("PausePanel", &UI_Manager::PausePanel);
    t.Field("RevivePanel", &UI_Manager::RevivePanel);
    t.Field("GrabControls", &UI_Manager::GrabControls);
    t.Field("PlayerControls", &UI_Manager::PlayerControls);
    t.Field("HintPanel", &UI_Manager::HintPanel);
    t.Field("HintText", &UI_Manager::HintText);
    t.Field("AbilityBtn", &UI_Manager::AbilityBtn);
    t.Field("AbilityBtnIcon", &UI_Manager::AbilityBtnIcon);
    t.Field("AbilityPurchasePanel", &UI_Manager::AbilityPurchasePanel);
    t.Field("HudCanvas", &UI_Manager::HudCanvas);
    t.Field("CrossHair", &UI_Manager::CrossHair);
    t.Field("CrossHairAnim", &UI_Manager::CrossHairAnim);
    t.Field("TargetAmount", &UI_Manager::TargetAmount);
    t.Field("CurrentAmount", &UI_Manager::CurrentAmount);
    t.Field("InteractBtn", &UI_Manager::InteractBtn);
    t.Field("GrabBtn", &UI_Manager::GrabBtn);
    t.Field("_PricePanel", &UI_Manager::_PricePanel);
    t.Method("ShowHint", &UI_Manager::ShowHint);
    t.Method("WinGame", &UI_Manager::WinGame);
    t.Method("LoseGame", &UI_Manager::LoseGame);
    t.Method("PlayerDied", &UI_Manager::PlayerDied);
    t.Method("PauseBtn", &UI_Manager::PauseBtn);
    t.Method("ResumeBtn", &UI_Manager::ResumeBtn);
    t.Method("HomeBtn", &UI_Manager::HomeBtn);
    t.Method("ReplayBtn", &UI_Manager::ReplayBtn);
    t.Method("NextLevel", &UI_Manager::NextLevel);
    t.Method("ReturnToTruckBtn", &UI_Manager::ReturnToTruckBtn);
    t.Method("GiveUpBtn", &UI_Manager::GiveUpBtn);
    t.Method("WatchAdToRevive", &UI_Manager::WatchAdToRevive);
    t.Method("WatchAdForAbility", &UI_Manager::WatchAdForAbility);
    t.Method("RevivePlayer", &UI_Manager::RevivePlayer);
}
REGISTER_TYPE(UI_Manager)

void UI_Manager::Awake() {
    // The first live instance keeps the slot; another takes it only once that one is gone.
    if (!instance.alive()) instance = this;
}

void UI_Manager::ShowHint(std::string txt) {
    // Switching the panel off and on activates it afresh even when an earlier hint is still
    // showing, and the text changes while it is hidden.
    HintPanel->SetActive(false);
    HintText->text = std::move(txt);
    HintPanel->SetActive(true);
}

void UI_Manager::ShowBuyAbilityPanel(Ability* ability) {
    // Remembered for WatchAdForAbility, which acts on the ability whose panel was opened last.
    currentAbility = ability;
    AbilityPurchasePanel->SetActive(true);
}

void UI_Manager::ClickSound() {
    if (MusicController::instance.alive()) MusicController::instance->PlayClickSound();
}

void UI_Manager::InterstitialRequest() {
    if (Ad_Manager::instance.alive()) Ad_Manager::instance->ShowInterstitial();
}

void UI_Manager::PauseBtn() {
    PausePanel->SetActive(true);
    // Whatever moves by scaled time stands still until ResumeBtn sets the scale back to 1.
    Time::SetTimeScale(0.f);
    GameManager::instance->isPaused = true;
    HudCanvas->SetActive(false);
    InterstitialRequest();
}

void UI_Manager::ResumeBtn() {
    PausePanel->SetActive(false);
    Time::SetTimeScale(1.f);
    GameManager::instance->isPaused = false;
    HudCanvas->SetActive(true);
}

void UI_Manager::HomeBtn() {
    ClickSound();
    // The flag stays set during the load, because LoadSelectedScene lets time run again while this
    // level is still present.
    GameManager::instance->isPaused = true;
    StartRoutine(LoadSelectedScene("MainMenu"));
}

void UI_Manager::ReplayBtn() {
    GameManager::instance->isPaused = true;
    ClickSound();
    // A live tutorial manager marks the tutorial level, so a replay loads that scene again and not
    // the normal one.
    StartRoutine(
        LoadSelectedScene(TutorialManager::instance.alive() ? "GamePlay_Tutorial" : "GamePlay"));
}

void UI_Manager::NextLevel() {
    GameManager::instance->isPaused = true;
    ClickSound();
    StartRoutine(LoadSelectedScene("GamePlay"));
}

void UI_Manager::ReturnToTruckBtn() {
    // Reaching the target exactly is a win: with a target of 500, a value of 500 wins and 499
    // loses.
    if (GameManager::instance->CurrentValue >= GameManager::instance->TargetValue)
        WinGame();
    else
        LoseGame();
}

void UI_Manager::GiveUpBtn() {
    LoseGame();
}

// Shared by giving up and by returning to the truck short of the target. Unlike a win, it leaves
// the stored preferences alone.
void UI_Manager::LoseGame() {
    GameManager::instance->isPaused = true;
    Time::SetTimeScale(0.f);
    LosePanel->SetActive(true);
    HudCanvas->SetActive(false);
    InterstitialRequest();
}

namespace {

// The stored level goes up by one a win; at the highest an integer holds it stays there.
void AdvanceStoredLevel() {
    // With nothing stored the level reads as 0, so the first win stores 1.
    int level = Preferences::GetInt("Level", 0);
    // Tested before the addition, since adding 1 to INT_MAX overflows a signed int, which is
    // undefined behaviour.
    if (level == INT_MAX) {
        Log::Error("Level " + std::to_string(level) + " is the highest one stored; it stays");
        return;
    }
    Preferences::SetInt("Level", level + 1);
}

}  // namespace

void UI_Manager::WinGame() {
    Time::SetTimeScale(0.f);
    GameManager::instance->isPaused = true;
    WinPanel->SetActive(true);
    HudCanvas->SetActive(false);
    // A tutorial win only records the tutorial as done; the level number goes up for normal levels
    // alone.
    if (TutorialManager::instance.alive())
        Preferences::SetInt("Tutorial", 1);
    else
        AdvanceStoredLevel();
    InterstitialRequest();
}

// Unlike a win or a loss, this sets no time scale itself, and RevivePlayer accordingly restores
// only the paused flag and the HUD around its call to the game manager.
void UI_Manager::PlayerDied() {
    GameManager::instance->isPaused = true;
    RevivePanel->SetActive(true);
    GameManager::instance->PlayerDie();
    HudCanvas->SetActive(false);
    InterstitialRequest();
}

void UI_Manager::WatchAdToRevive() {
    if (!Ad_Manager::instance.alive()) return;
    // Clearing first keeps repeated presses from adding up to several revives for one ad. It also
    // drops listeners registered by others, so the event serves one reward at a time. The new
    // listener goes in before the ad is shown, ready for its completion.
    Ad_Manager::instance->onRewardedComplete.RemoveAllListeners();
    Ad_Manager::instance->onRewardedComplete.AddListener(*this, [this] { RevivePlayer(); });
    Ad_Manager::instance->ShowRewardedAd();
}

void UI_Manager::WatchAdForAbility() {
    // The ability may have gone since its panel was opened; then nothing happens and the panel
    // stays as it is.
    if (!currentAbility.alive()) return;
    AbilityPurchasePanel->SetActive(false);
    currentAbility->WatchAdToGetAbility();
}

void UI_Manager::RevivePlayer() {
    ClickSound();
    GameManager::instance->PlayerRevive();
    GameManager::instance->isPaused = false;
    HudCanvas->SetActive(true);
}

// The name is taken by value because the coroutine outlives the call that started it and reads the
// name again after the wait.
Routine UI_Manager::LoadSelectedScene(std::string sceneName) {
    // After a pause, a win or a loss the scale is still 0, so it is reset before the wait and the
    // load.
    Time::SetTimeScale(1.f);
    LoadingPanel->SetActive(true);
    // The loading panel is shown before this wait, so it is already up for the 4 seconds before
    // the load begins.
    co_await Wait(4.f);
    SceneManager::LoadSceneAsync(sceneName);
}
