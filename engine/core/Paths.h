// Where the game finds its assets and keeps its data (preferences, log, analytics).
#pragma once

#include <filesystem>

namespace engine {

class Paths {
public:
    // The assets folder: set by the app; else $GAME_ASSETS; else ./assets.
    static std::filesystem::path Assets();
    static void SetAssets(const std::filesystem::path& dir);

    // The data folder: set by the app (--data-dir); else $XDG_DATA_HOME/grabgame or
    // ~/.local/share/grabgame. Created on first use.
    static std::filesystem::path Data();
    static void SetData(const std::filesystem::path& dir);
};

}  // namespace engine
