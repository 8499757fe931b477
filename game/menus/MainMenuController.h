// The main menu: shows its environment at once and its panel a little later, picks the
// level that play leads to, and opens the outside links.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeFwd.h"
#include "game/menus/MenuLinks.h"

class MainMenuController : public engine::Component {
public:
    static inline engine::Ref<MainMenuController> instance;

    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> Env;

    static void Reflect(engine::TypeBuilder<MainMenuController>& t);

    void Awake() override;
    void Start() override;

    void PlayBtnPressed();
    engine::Routine LoadSelectedScene(std::string sceneName);
    void PrivacyPolicy();
    void RateUs();
    void MoreGames();

private:
    engine::Routine MenuStart();
    void ClickSound();

    MenuLinks links_;
};
