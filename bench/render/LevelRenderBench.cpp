// Frames per second of the shipped level "GamePlay" as a player first sees it, drawn offscreen
// at 1280 x 720 (on this machine Mesa's software renderer), the game running under it, and
// the process's peak memory. Goals: 60 frames per second or more, 200 MB or less.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

void BM_GamePlayLevelFrame(benchmark::State& state) {
    Paths::SetAssets(std::filesystem::path(PROJECT_SOURCE_DIR) / "assets");
    auto prefs = std::filesystem::temp_directory_path() / "bench-render-level-prefs.sqlite";
    std::filesystem::remove(prefs);
    Preferences::Open(prefs);
    DisplayOptions options;
    options.offscreen = true;
    options.width = 1280;
    options.height = 720;
    std::string error;
    std::unique_ptr<Display> display = Display::Open(options, error);
    if (!display) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    Engine::Reset();
    Engine::Get().GetSystem<RenderSystem>().SetDisplay(display.get());
    if (!SceneManager::LoadScene("GamePlay", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The first frames build buffers and compile the shader variants the level uses.
    for (int i = 0; i < 10; ++i) {
        Engine::Get().Frame(1.f / 60.f);
        display->Present();
    }
    for (auto _ : state) {
        Engine::Get().Frame(1.f / 60.f);
        display->Present();  // waits for the software renderer to finish the frame
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = display->drawCalls();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(display->description());
    Engine::Reset();
    std::filesystem::remove(prefs);
}
BENCHMARK(BM_GamePlayLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
