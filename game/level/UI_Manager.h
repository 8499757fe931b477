// The level's UI hub: HUD references, panels, button handlers, the win and lose rules and
// the timed scene change behind the loading panel.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"

class Ability;
class PricePanel;

class UI_Manager : public engine::Component {
public:
    // Set in Awake; GameManager uses it without a presence test.
    static inline engine::Ref<UI_Manager> instance;

    engine::Ref<engine::GameObject> WinPanel;
    engine::Ref<engine::GameObject> LosePanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> PausePanel;
    // Opened by PlayerDied but closed by GameManager::PlayerRevive.
    engine::Ref<engine::GameObject> RevivePanel;
    engine::Ref<engine::GameObject> GrabControls;
    // Switched by GameManager on death and revival, separately from HudCanvas.
    engine::Ref<engine::GameObject> PlayerControls;
    engine::Ref<engine::GameObject> HintPanel;
    engine::Ref<engine::Text> HintText;
    engine::Ref<engine::GameObject> AbilityBtn;
    engine::Ref<engine::Image> AbilityBtnIcon;
    engine::Ref<engine::GameObject> AbilityPurchasePanel;
    // Filled at run time by ShowBuyAbilityPanel and left out of Reflect. Test it with alive()
    // before use, as it may be unset.
    engine::Ref<Ability> currentAbility;
    // Hidden during pause, death, win and loss; resuming and reviving show it again.
    engine::Ref<engine::GameObject> HudCanvas;
    engine::Ref<engine::Image> CrossHair;
    engine::Ref<engine::TweenAnimation> CrossHairAnim;
    // GameManager::Start writes the quota here, with a leading slash so that it reads as the
    // second half of an amount.
    engine::Ref<engine::Text> TargetAmount;
    engine::Ref<engine::Text> CurrentAmount;
    engine::Ref<engine::GameObject> InteractBtn;
    engine::Ref<engine::GameObject> GrabBtn;
    engine::Ref<PricePanel> _PricePanel;

    static void Reflect(engine::TypeBuilder<UI_Manager>& t);

    void Awake() override;

    void ShowHint(std::string txt);
    void ShowBuyAbilityPanel(Ability* ability);
    void WinGame();
    void LoseGame();
    void PlayerDied();

    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void ReplayBtn();
    void NextLevel();
    void ReturnToTruckBtn();
    void GiveUpBtn();
    void WatchAdToRevive();
    void WatchAdForAbility();
    void RevivePlayer();

private:
    // Hand the returned routine to StartRoutine, as the button handlers do.
    engine::Routine LoadSelectedScene(std::string sceneName);
    void ClickSound();
    void InterstitialRequest();
};
