// The game program: boots the first scene of the build (or the one asked for) and runs the
// frame loop headless, offscreen or in a window.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/Options.h"
#include "app/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"

using namespace engine;

namespace {

std::filesystem::path DefaultAssets() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    return std::filesystem::path(PROJECT_SOURCE_DIR) / "assets";
}

std::string StartScene(const app::Options& o, const app::Scenario* scenario) {
    if (!o.scene.empty()) return o.scene;
    // Scenario scene files are relative to the source tree so that tests can ship their own.
    if (scenario && !scenario->scene().empty()) {
        std::string s = scenario->scene();
        if (s.find('/') != std::string::npos && !std::filesystem::exists(s))
            return (std::filesystem::path(PROJECT_SOURCE_DIR) / s).string();
        return s;
    }
    auto scenes = SceneManager::BuildScenes();
    return scenes.empty() ? std::string() : scenes.front();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = app::ParseOptions(argc, argv, error);
    if (!parsed) {
        if (!error.empty()) std::cerr << "game: " << error << "\n";
        std::cerr << app::Usage();
        return error.empty() ? 0 : 2;
    }
    app::Options options = *parsed;
    bool scripted = !options.scenario.empty();
    if (scripted && !options.offscreen) options.headless = true;

    Paths::SetAssets(options.assetsDir.empty() ? DefaultAssets()
                                               : std::filesystem::path(options.assetsDir));
    if (!options.dataDir.empty()) Paths::SetData(options.dataDir);
    Log::SetFile((Paths::Data() / "game.log").string());
    Preferences::Open(Paths::Data() / "prefs.sqlite");

    app::Scenario scenario;
    if (scripted && !scenario.Load(options.scenario, error)) {
        std::cerr << "game: " << error << "\n";
        return 2;
    }

    std::string start = StartScene(options, scripted ? &scenario : nullptr);
    if (start.empty()) {
        std::cerr << "game: no start scene (assets/settings/scenes.json lists none)\n";
        return 2;
    }
    if (!SceneManager::LoadScene(start, &error)) {
        std::cerr << "game: " << error << "\n";
        return 2;
    }

    float dt = options.dt > 0.f ? options.dt : (scripted ? scenario.dt() : 1.f / 60.f);
    auto frame = [&] { Engine::Get().Frame(dt); };

    int status = 0;
    if (scripted) {
        app::ScenarioResult result = scenario.Run(frame);
        std::cout << "scenario " << options.scenario << ": " << result.expectations
                  << " expectations, " << result.failures << " failed\n";
        status = result.ok ? 0 : 1;
    } else {
        long frames = options.frames >= 0 ? options.frames : 600;
        if (!options.headless) Log::Info("No renderer in this build: running without a window");
        for (long i = 0; i < frames && !Engine::Get().quitRequested(); ++i) frame();
    }
    Engine::Reset();
    Preferences::Close();
    return status;
}
