// Soak check: reloads a scene many times, then plays it headless with scripted input for a
// while, and reports the resident memory along the way. Memory must stay flat: the program
// exits 1 when either phase grows by more than its allowance after warming up.
//
//   soak [--scene NAME] [--reloads N] [--play-seconds S] [--data-dir DIR]
//        (defaults: GamePlay, 300 reloads, 600 s of play at 60 frames a second)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/Http.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/LinkOpener.h"

using namespace engine;

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

constexpr float kDt = 1.f / 60.f;

// Growth allowed from the warmed-up figure to the end of a phase.
bool Flat(const char* phase, double warm, double end) {
    double allowed = std::max(8.0, warm * 0.05);
    bool flat = end - warm <= allowed;
    std::printf("%s: %.1f MiB warmed up, %.1f MiB at the end (%+.1f MiB, allowed %.1f): %s\n",
                phase, warm, end, end - warm, allowed, flat ? "flat" : "GROWING");
    return flat;
}

// One step of a walk that covers the level: forward with turns, sprints, jumps, crouches,
// grabs and throws, door and button uses, on a fixed cycle.
void PlayInput(long frame) {
    long second = frame / 60;
    ScriptedInput::HoldKey(KeyCode::W, second % 10 < 8);
    ScriptedInput::HoldKey(KeyCode::LeftShift, second % 7 < 2);
    ScriptedInput::HoldKey(KeyCode::C, second % 13 == 5);
    ScriptedInput::HoldKey(KeyCode::E, second % 6 < 3);
    if (frame % 97 == 0) ScriptedInput::PressKey(KeyCode::Space);
    if (frame % 211 == 0) ScriptedInput::PressKey(KeyCode::F);
    if (frame % 173 == 0) ScriptedInput::PressMouse(1);
    if (frame % 89 == 0) ScriptedInput::Scroll(second % 2 ? 1.f : -1.f);
    ScriptedInput::AddLook(second % 4 == 0 ? 2.f : 0.3f, second % 9 < 4 ? 0.2f : -0.2f);
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "GamePlay";
    long reloads = 300;
    double playSeconds = 600.0;
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("soak-" + std::to_string(getpid()));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) {
            std::cerr << "soak: " << arg << " needs a value\n";
            return 2;
        }
        ++i;
        char* end = nullptr;
        if (arg == "--scene") {
            scene = value;
        } else if (arg == "--reloads") {
            reloads = std::strtol(value, &end, 10);
            if (*end || reloads < 2 || reloads > 100000) {
                std::cerr << "soak: --reloads takes a whole number from 2 to 100000\n";
                return 2;
            }
        } else if (arg == "--play-seconds") {
            playSeconds = std::strtod(value, &end);
            if (*end || !(playSeconds >= 1.0 && playSeconds <= 86400.0)) {
                std::cerr << "soak: --play-seconds takes a number from 1 to 86400\n";
                return 2;
            }
        } else if (arg == "--data-dir") {
            data = value;
        } else {
            std::cerr << "soak: unknown option " << arg << "\n";
            return 2;
        }
    }

    Paths::SetAssets(PROJECT_SOURCE_DIR "/assets");
    Paths::SetData(data);
    Log::SetEchoToStderr(false);
    Preferences::Open(Paths::Data() / "prefs.sqlite");
    LinkOpener::SetRecordOnly(true);
    std::string error;
    bool ok = true;

    // Phase 1: reloads, a few frames each so that every object wakes and starts.
    double start = ResidentMiB(), reloadWarm = 0.0;
    long warmReloads = std::max(1L, reloads / 10);
    for (long i = 0; i < reloads; ++i) {
        if (!SceneManager::LoadScene(scene, &error)) {
            std::cerr << "soak: " << error << "\n";
            return 2;
        }
        for (int f = 0; f < 5; ++f) Engine::Get().Frame(kDt);
        if (i + 1 == warmReloads) reloadWarm = ResidentMiB();
    }
    double afterReloads = ResidentMiB();
    std::printf("start: %.1f MiB; %ld reloads of %s\n", start, reloads, scene.c_str());
    ok = Flat("reloads", reloadWarm, afterReloads) && ok;

    // Phase 2: scripted play in one fresh scene.
    long frames = std::lround(playSeconds / kDt);
    long warmFrames = std::max(1L, frames / 10);
    double playWarm = 0.0, peak = 0.0;
    SceneManager::LoadScene(scene, &error);
    // How far the player walked shows the script really plays.
    double walked = 0.0;
    GameObject* player = SceneManager::FindObject("Player");
    Vec3 last = player ? player->transform().position() : Vec3(0.f);
    // A round ends when the player is stuck, dead or on a panel that stops time: the level
    // starts again, as a player would replay it.
    int rounds = 1;
    double walkedAtCheck = 0.0;
    for (long frame = 0; frame < frames; ++frame) {
        PlayInput(frame);
        Engine::Get().Frame(kDt);
        if (player && player->alive()) {
            walked += glm::length(player->transform().position() - last);
            last = player->transform().position();
        }
        if (frame % 1800 == 1799) {
            if (walked - walkedAtCheck < 1.0 || Time::timeScale() == 0.f || !player ||
                !player->alive()) {
                ScriptedInput::ReleaseAll();
                Time::SetTimeScale(1.f);
                SceneManager::LoadScene(scene, &error);
                player = SceneManager::FindObject("Player");
                last = player ? player->transform().position() : Vec3(0.f);
                ++rounds;
            }
            walkedAtCheck = walked;
        }
        if (frame + 1 == warmFrames) playWarm = ResidentMiB();
        if (frame % 600 == 0) peak = std::max(peak, ResidentMiB());
    }
    double end = ResidentMiB();
    std::printf(
        "play: %.0f s of game time in %ld frames, %d rounds, the player walked %.0f m, "
        "peak %.1f MiB\n",
        playSeconds, frames, rounds, walked, std::max(peak, end));
    ok = Flat("play", playWarm, end) && ok;
    std::printf("end: %.1f MiB (start %.1f MiB)\n", end, start);

    Http::Shutdown();
    Engine::Reset();
    Preferences::Close();
    std::error_code ec;
    if (data.filename().string().starts_with("soak-")) std::filesystem::remove_all(data, ec);
    return ok ? 0 : 1;
}
