/*
 * Drives the menu scene through two timed routines and a set of button handlers. Awake publishes
 * the shared instance and reads the outside links, so the handlers find them ready; Start then
 * runs the reveal of the menu panel. A press of play chooses a scene name from a stored preference
 * and passes it to a routine that covers the wait with the loading panel.
 */
#include "game/menus/MainMenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/menus/MusicController.h"

using namespace engine;

void MainMenuController::Reflect(TypeBuilder<MainMenuController>& t) {
    t.Field("MainMenuPanel", &MainMenuController::MainMenuPanel);
    t.Field("LoadingPanel", &MainMenuController::LoadingPanel);
    t.Field("Env", &MainMenuController::Env);
    t.Method("PlayBtnPressed", &MainMenuController::PlayBtnPressed);
    t.Method("PrivacyPolicy", &MainMenuController::PrivacyPolicy);
    t.Method("RateUs", &MainMenuController::RateUs);
    t.Method("MoreGames", &MainMenuController::MoreGames);
}
REGISTER_TYPE(MainMenuController)

void MainMenuController::Awake() {
    // The first live controller keeps the shared reference; a later one replaces it only once the
    // earlier is gone.
    if (!instance.alive()) instance = this;
    links_ = MenuLinks::Load();
}

void MainMenuController::Start() {
    StartRoutine(MenuStart());
}

Routine MainMenuController::MenuStart() {
    Env->SetActive(true);
    co_await Wait(2.f);
    MainMenuPanel->SetActive(true);
}

void MainMenuController::PlayBtnPressed() {
    ClickSound();
    // A missing "Tutorial" entry reads as 0 and so leads to the tutorial scene; a nonzero value
    // skips it.
    std::string scene = Preferences::GetInt("Tutorial", 0) != 0 ? "GamePlay" : "GamePlay_Tutorial";
    StartRoutine(LoadSelectedScene(scene));
}

// The name is taken by value because the routine outlives PlayBtnPressed: after the wait, a
// reference to that method's local string would dangle.
Routine MainMenuController::LoadSelectedScene(std::string sceneName) {
    LoadingPanel->SetActive(true);
    co_await Wait(4.f);
    SceneManager::LoadSceneAsync(sceneName);
}

void MainMenuController::PrivacyPolicy() {
    ClickSound();
    OpenMenuLink("PrivacyPolicy", links_.PrivacyPolicy);
}

void MainMenuController::RateUs() {
    OpenMenuLink("RateUs", links_.RateUs);
}

void MainMenuController::MoreGames() {
    OpenMenuLink("MoreGames", links_.MoreGames);
}

void MainMenuController::ClickSound() {
    // The menu also works without a live music player; the click is then silent.
    if (MusicController::instance.alive()) MusicController::instance->PlayClickSound();
}
