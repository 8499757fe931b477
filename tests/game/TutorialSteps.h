// A tutorial with plain numbered steps, for tests that count the first-time signals.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/TutorialManager.h"

namespace game_testing {

// Creation calls run at once; the first step shows on the next frame. currentIndex then
// counts the completions.
inline TutorialManager& AddTutorial(int steps) {
    engine::GameObject& panel = engine::GameObject::Create("Objective");
    auto& text = panel.AddComponent<engine::Text>();
    auto& tutorial = engine::GameObject::Create("Tutorial").AddComponent<TutorialManager>();
    tutorial.ObjectivePanel = &panel;
    tutorial.ObjectiveTxt = &text;
    for (int i = 0; i < steps; ++i) {
        TutorialObj step;
        step.TutorialTxt = "Step " + std::to_string(i + 1);
        tutorial._TutorialObjs.push_back(std::move(step));
    }
    return tutorial;
}

}  // namespace game_testing
