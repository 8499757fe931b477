// The game program: boots the first scene of the build (or the one asked for) and runs the
// frame loop headless, offscreen or in a window.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "app/Scenario.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Display.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/LinkOpener.h"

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

    // Links are only recorded when nobody is there to see a browser open.
    LinkOpener::SetRecordOnly(options.headless || options.offscreen);

    std::unique_ptr<Display> display;
    if (!options.headless) {
        DisplayOptions displayOptions;
        displayOptions.offscreen = options.offscreen;
        displayOptions.fullscreen = options.fullscreen;
        displayOptions.title = "Grab & Extract";
        display = Display::Open(displayOptions, error);
        if (!display) {
            std::cerr << "game: cannot open a "
                      << (options.offscreen ? "offscreen context" : "window") << ": " << error
                      << "\n";
            return 2;
        }
        Engine::Get().GetSystem<RenderSystem>().SetDisplay(display.get());
        Audio::Init(!options.offscreen);
    }

    auto takeScreenshots = [&](long frameIndex) {
        for (const auto& shot : options.screenshots) {
            if (shot.frame != frameIndex) continue;
            if (display->SaveScreenshot(shot.file))
                Log::Info("Screenshot written: " + shot.file);
            else
                Log::Error("Screenshot failed: " + shot.file);
        }
    };
    int status = 0;
    if (scripted) {
        long scriptedFrames = 0;
        auto renderedFrame = [&] {
            if (display) display->PumpEvents();
            frame();
            if (display) {
                takeScreenshots(scriptedFrames);
                display->Present();
            }
            ++scriptedFrames;
        };
        app::ScenarioResult result = scenario.Run(renderedFrame);
        std::cout << "scenario " << options.scenario << ": " << result.expectations
                  << " expectations, " << result.failures << " failed\n";
        status = result.ok ? 0 : 1;
    } else if (!display) {
        long frames = options.frames >= 0 ? options.frames : 600;
        for (long i = 0; i < frames && !Engine::Get().quitRequested(); ++i) frame();
    } else {
        // Offscreen runs step a fixed delta so that screenshots repeat.
        float fixedDt = options.dt > 0.f ? options.dt : (options.offscreen ? 1.f / 60.f : 0.f);
        long frames = options.frames >= 0 ? options.frames : (options.offscreen ? 300 : -1);
        FramePacer pacer;
        for (long i = 0; frames < 0 || i < frames; ++i) {
            if (!display->PumpEvents() || Engine::Get().quitRequested()) break;
            float realDelta = pacer.Pace();
            Engine::Get().Frame(fixedDt > 0.f ? fixedDt : realDelta);
            takeScreenshots(i);
            display->Present();
        }
    }
    Http::Shutdown();
    Engine::Reset();
    display.reset();
    Preferences::Close();
    return status;
}
