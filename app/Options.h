// Command line of the game program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
    std::string file;
    long frame = 0;
};

struct Options {
    bool headless = false;  // also set for a scenario run without --offscreen
    bool offscreen = false;
    bool fullscreen = false;
    long frames = -1;  // -1: the default of the run (see FrameLimit)
    float dt = 0.f;    // 0: real time in a window, 1/60 otherwise (a scenario: its own)
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;  // name or file
    std::string scenario;
    std::vector<Screenshot> screenshots;
};

// Accepted ranges of the numeric options.
inline constexpr long kMaxFrames = 100000000;
inline constexpr float kMaxDt = 1.f;
inline constexpr int kMinSide = 64;
inline constexpr int kMaxSide = 8192;

// Parses argv. On a bad option, or one that cannot act in this run (a screenshot in a
// headless run), returns nothing with one line in `error` naming the option and what it
// accepts; "--help" returns nothing with an empty `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// Frames a run without a scenario lasts: --frames, or 600 headless, 300 offscreen and
// -1 (until the window closes) in a window.
long FrameLimit(const Options& options);
const char* Usage();

}  // namespace app
