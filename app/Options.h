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
    bool headless = false;
    bool offscreen = false;
    bool fullscreen = false;
    long frames = -1;  // -1: until the window closes (headless: 600)
    float dt = 0.f;    // 0: real time (headless: 1/60)
    std::string dataDir;
    std::string assetsDir;
    std::string scene;  // name or file
    std::string scenario;
    std::vector<Screenshot> screenshots;
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace app
