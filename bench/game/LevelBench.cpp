// The whole level, headless: the player walks while holding a valuable. The time of one
// iteration is the average cost of one frame of game logic and physics.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Preferences.h"
#include "game/valuables/GrabController.h"

using namespace engine;

namespace {

void LevelFrameWalkingAndHolding(benchmark::State& state) {
    Paths::SetAssets(std::filesystem::path(PROJECT_SOURCE_DIR) / "assets");
    auto prefs = std::filesystem::temp_directory_path() / "bench-level-prefs.sqlite";
    std::filesystem::remove(prefs);
    Preferences::Open(prefs);
    Engine::Reset();
    std::string error;
    if (!SceneManager::LoadScene("GamePlay", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 20; ++i) Engine::Get().Frame(dt);
    // Aim down at the radio by the start, take it, then walk back and forth with it.
    ScriptedInput::AddLook(24.f, -37.f);
    Engine::Get().Frame(dt);
    ScriptedInput::HoldKey(101, true);
    for (int i = 0; i < 3; ++i) Engine::Get().Frame(dt);
    GameObject* player = SceneManager::GetActiveScene()->Find("Player");
    if (!player || !player->GetComponent<GrabController>()->m_grabbing) {
        state.SkipWithError("the player did not take the radio");
        return;
    }
    ScriptedInput::AddLook(-24.f, 20.f);
    int frame = 0;
    for (auto _ : state) {
        // Walk forward for two seconds, then back, so the player stays in the start area.
        bool forward = (frame / 120) % 2 == 0;
        ScriptedInput::HoldKey(119, forward);
        ScriptedInput::HoldKey(115, !forward);
        Engine::Get().Frame(dt);
        ++frame;
    }
    Engine::Reset();
    Preferences::Close();
    std::filesystem::remove(prefs);
}
BENCHMARK(LevelFrameWalkingAndHolding)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
