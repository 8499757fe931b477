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
    // An empty variable counts as unset. The fallback is a path fixed at compile time, so a
    // program run without that source tree needs the variable or --assets.
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    return std::filesystem::path(PROJECT_SOURCE_DIR) / "assets";
}

// The --scene option wins over the scenario's scene, which wins over the first scene of the build.
// An empty result means that none of them gave one, and main stops on it.
std::string StartScene(const app::Options& o, const app::Scenario* scenario) {
    if (!o.scene.empty()) return o.scene;
    // Scenario scene files are relative to the source tree so that tests can ship their own.
    if (scenario && !scenario->scene().empty()) {
        std::string s = scenario->scene();
        // Only text with a slash is treated as a file, so a plain name such as "GamePlay" passes
        // through unchanged. A path that exists from the working directory is used as it is;
        // otherwise it is taken from the source tree.
        if (s.find('/') != std::string::npos && !std::filesystem::exists(s))
            return (std::filesystem::path(PROJECT_SOURCE_DIR) / s).string();
        return s;
    }
    auto scenes = SceneManager::BuildScenes();
    return scenes.empty() ? std::string() : scenes.front();
}

// A scene named on the command line must be a file; a folder is refused before loading.
bool CheckStartScene(const std::string& start, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(SceneManager::ScenePath(start), ec)) return true;
    error = start + ": is a folder, not a scene file";
    return false;
}

// Writes the drawn frame, making the file's folder first.
bool SaveShot(Display& display, const std::string& file) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return display.SaveScreenshot(file);
}

int Run(int argc, char** argv) {
    std::string error;
    auto parsed = app::ParseOptions(argc, argv, error);
    if (!parsed) {
        if (!error.empty()) std::cerr << "game: " << error << "\n";
        std::cerr << app::Usage();
        return error.empty() ? 0 : 2;
    }
    const app::Options& options = *parsed;
    bool scripted = !options.scenario.empty();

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
    if (!CheckStartScene(start, error) || !SceneManager::LoadScene(start, &error)) {
        std::cerr << "game: " << error << "\n";
        return 2;
    }

    // Links are only recorded when nobody is there to see a browser open.
    LinkOpener::SetRecordOnly(options.headless || options.offscreen);

    std::unique_ptr<Display> display;
    if (!options.headless) {
        DisplayOptions displayOptions;
        displayOptions.offscreen = options.offscreen;
        displayOptions.fullscreen = options.fullscreen;
        displayOptions.width = options.width;
        displayOptions.height = options.height;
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

    // Offscreen and scripted runs step a fixed delta so that they repeat.
    float fixedDt = options.dt > 0.f                          ? options.dt
                    : scripted                                ? scenario.dt()
                    : (options.headless || options.offscreen) ? 1.f / 60.f
                                                              : 0.f;
    FramePacer pacer;
    long frameIndex = 0;
    // One frame: events, the game's step, the screenshots asked for at this frame (and
    // `extraShot`), then the picture is shown. False once the window was closed.
    auto frame = [&](const std::string* extraShot) {
        if (display && !display->PumpEvents()) return false;
        Engine::Get().Frame(fixedDt > 0.f ? fixedDt : pacer.Pace());
        bool saved = true;
        if (display) {
            for (const auto& shot : options.screenshots)
                if (shot.frame == frameIndex) SaveShot(*display, shot.file);
            if (extraShot) saved = SaveShot(*display, *extraShot);
            display->Present();
        }
        ++frameIndex;
        return saved;
    };

    int status = 0;
    if (scripted) {
        app::ScenarioHost host;
        host.dt = fixedDt;
        host.frame = [&] { frame(nullptr); };
        if (display) host.screenshot = [&](const std::string& file) { return frame(&file); };
        app::ScenarioResult result = scenario.Run(host);
        std::cout << "scenario " << options.scenario << ": " << result.expectations
                  << " expectations, " << result.failures << " failed\n";
        status = result.ok ? 0 : 1;
        for (const auto& shot : options.screenshots)
            if (shot.frame >= frameIndex)
                Log::Error("Screenshot not written: " + shot.file + "@" +
                           std::to_string(shot.frame) + " (the scenario ended after " +
                           std::to_string(frameIndex) + " frames)");
    } else {
        long frames = app::FrameLimit(options);
        for (long i = 0; frames < 0 || i < frames; ++i)
            if (!frame(nullptr)) break;
    }
    Http::Shutdown();
    Engine::Reset();
    display.reset();
    Preferences::Close();
    return status;
}

}  // namespace

// Every refusal a loader misses ends here: one line and status 2, never an uncaught
// exception.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "game: stopped by an unexpected error: " << e.what() << "\n";
        Log::Error(std::string("Stopped by an unexpected error: ") + e.what());
    } catch (...) {
        std::cerr << "game: stopped by an unexpected error\n";
        Log::Error("Stopped by an unexpected error");
    }
    return 2;
}
