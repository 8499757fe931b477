/*
 * Chooses the assets and data folders and checks asset names before they are opened. A folder
 * given through a setter wins over the environment, which wins over a built-in default. AssetFile
 * first refuses a name by its form alone, then joins it to the assets folder and asks the file
 * system.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/TextExcerpt.h"

namespace engine {
namespace {

std::filesystem::path& AssetsDir() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path& DataDir() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

std::filesystem::path Paths::Assets() {
    // The fallback is not stored, so the environment is read again on each call until SetAssets
    // gives a folder.
    if (!AssetsDir().empty()) return AssetsDir();
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    return std::filesystem::path("assets");
}

void Paths::SetAssets(const std::filesystem::path& dir) {
    AssetsDir() = dir;
}

std::filesystem::path Paths::Data() {
    // A reference, so the default chosen below is kept and later environment changes have no
    // effect. Setting an empty path makes the next call choose again.
    std::filesystem::path& dir = DataDir();
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = std::filesystem::path(xdg) / "grabgame";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = std::filesystem::path(home) / ".local/share/grabgame";
        else
            dir = std::filesystem::path("data");
    }
    // A failure to create the folder is ignored here; callers learn of it when they open a file.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void Paths::SetData(const std::filesystem::path& dir) {
    DataDir() = dir;
}

bool Paths::AssetFile(std::string_view relative, std::filesystem::path& out, std::string& error) {
    std::filesystem::path given(relative);
    if (relative.empty() || relative == ".") {
        error = relative.empty() ? "'': an asset path needs a file name"
                                 : "'.': an asset path needs a file name";
        return false;
    }
    // Joining with an absolute path would discard the assets folder: "assets" / "/tmp/a" gives
    // "/tmp/a".
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory()) {
        error = Excerpt(relative) + ": an asset path must be relative to the assets folder";
        return false;
    }
    // Compares whole path parts, so "a..b.png" passes while "ui/../a.png" is refused.
    for (const auto& part : given)
        if (part == "..") {
            error = Excerpt(relative) + ": an asset path must stay inside the assets folder";
            return false;
        }
    // Written before the file is checked, so `out` has meaning only when the result is true.
    out = Assets() / given;
    std::error_code ec;
    auto status = std::filesystem::status(out, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = Excerpt(relative) + ": no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error =
            Excerpt(relative) + (std::filesystem::is_directory(status) ? ": a folder, not a file"
                                                                       : ": not a plain file");
        return false;
    }
    return true;
}

}  // namespace engine
