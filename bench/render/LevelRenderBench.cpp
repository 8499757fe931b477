// Frames per second of the shipped level "GamePlay" as a player first sees it, drawn offscreen
// at 1280 x 720 (on this machine Mesa's software renderer), the game running under it, and
// the process's peak memory. Goals: 60 frames per second or more, 200 MB or less.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FrameLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"

namespace {

using namespace engine;

void BM_GamePlayLevelFrame(benchmark::State& state) {
    Paths::SetAssets(std::filesystem::path(PROJECT_SOURCE_DIR) / "assets");
    auto prefs = std::filesystem::temp_directory_path() / "bench-render-level-prefs.sqlite";
    std::filesystem::remove(prefs);
    Preferences::Open(prefs);
    std::unique_ptr<Display> display = bench_render::OpenDisplay(state);
    if (!display) return;
    std::string error;
    if (!SceneManager::LoadScene("GamePlay", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_render::TimeFrames(state, *display, 10);
    std::filesystem::remove(prefs);
}
BENCHMARK(BM_GamePlayLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
