// Per-frame costs of the UI: hit-testing a pointer and building the draw list of a HUD with
// many elements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// `count` buttons with a label each, in panels of ten.
void BuildHud(int count) {
    // Silenced here as well, before the reset, so that building the HUD does not write log lines
    // to the terminal.
    Log::SetEchoToStderr(false);
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject* panel = nullptr;
    for (int i = 0; i < count; ++i) {
        // True for i = 0, so panel is set before the first button uses it. With 20 buttons this
        // makes two panels, with 200 twenty.
        if (i % 10 == 0) {
            panel = &GameObject::Create("Panel" + std::to_string(i / 10));
            panel->transform().SetParent(&canvas.transform(), false);
            auto& rt = panel->AddComponent<RectTransform>();
            // Anchors at opposite corners and a zero size delta stretch the panel over its whole
            // parent, so button positions are not confined to a small area.
            rt.anchorMin = Vec2(0.f);
            rt.anchorMax = Vec2(1.f);
            rt.sizeDelta = Vec2(0.f);
        }
        GameObject& button = GameObject::Create("Btn" + std::to_string(i));
        button.transform().SetParent(&panel->transform(), false);
        auto& rt = button.AddComponent<RectTransform>();
        // Multiplying and wrapping scatters the buttons without random numbers, within -900 to 899
        // across and -500 to 499 up. Button 100 lands at (-800, -200).
        rt.anchoredPosition = Vec2(static_cast<float>((i * 37) % 1800 - 900),
                                   static_cast<float>((i * 53) % 1000 - 500));
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        GameObject& label = GameObject::Create("Label");
        label.transform().SetParent(&button.transform(), false);
        label.AddComponent<RectTransform>();
        // The colour tag gives each label markup as well as plain text to deal with.
        label.AddComponent<Text>().text = "<color=green>$</color>" + std::to_string(i);
    }
}

void PointerHitTest(benchmark::State& state) {
    BuildHud(static_cast<int>(state.range(0)));
    float x = 0.f;
    for (auto _ : state) {
        // Sweeps the pointer along one row in steps of 13 up to 1911, then starts again at 0, so
        // the average covers both hits and gaps.
        x = x > 1900.f ? 0.f : x + 13.f;
        benchmark::DoNotOptimize(UI::PointerTargetAt(Vec2(x, 540.f)));
    }
    Engine::Reset();
}
BENCHMARK(PointerHitTest)->Arg(20)->Arg(200);

void DrawList(benchmark::State& state) {
    BuildHud(static_cast<int>(state.range(0)));
    // The HUD does not change between calls, so each one asks for the list of the same elements.
    for (auto _ : state) benchmark::DoNotOptimize(UI::BuildDrawList());
    Engine::Reset();
}
BENCHMARK(DrawList)->Arg(20)->Arg(200);

}  // namespace
