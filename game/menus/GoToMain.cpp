/*
 * Start sets the target frame rate and then launches the WaitTimer routine, which suspends for
 * WaitTime before it requests an asynchronous load of the menu scene.
 */
#include "game/menus/GoToMain.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void GoToMain::Reflect(TypeBuilder<GoToMain>& t) {
    t.Field("WaitTime", &GoToMain::WaitTime).Range(0.f, 60.f);
}
REGISTER_TYPE(GoToMain)

void GoToMain::Start() {
    Time::SetTargetFrameRate(60);
    StartRoutine(WaitTimer());
}

Routine GoToMain::WaitTimer() {
    co_await Wait(WaitTime);
    SceneManager::LoadSceneAsync("MainMenu");
}
