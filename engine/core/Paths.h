// Where the game finds its assets and keeps its data (preferences, log, analytics).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

    // A file named by a scene, a prefab or a designer field, relative to the assets folder:
    // refused (false, the reason in `error`) when empty, absolute, climbing out with "..",
    // missing, or not a regular file. `out` is the file under the assets folder.
    static bool AssetFile(std::string_view relative, std::filesystem::path& out,
                          std::string& error);
};

}  // namespace engine
