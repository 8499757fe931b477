/*
 * Picks the assets and data folders from an explicit setting, then environment variables, then a
 * relative default. Assets() consults its variable on each call while nothing is set, whereas
 * Data() stores its first answer and ignores later changes to the environment.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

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
    if (!AssetsDir().empty()) return AssetsDir();
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    return std::filesystem::path("assets");
}

void Paths::SetAssets(const std::filesystem::path& dir) {
    AssetsDir() = dir;
}

std::filesystem::path Paths::Data() {
    std::filesystem::path& dir = DataDir();
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = std::filesystem::path(xdg) / "grabgame";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = std::filesystem::path(home) / ".local/share/grabgame";
        else
            dir = std::filesystem::path("data");
    }
    // The error code overload keeps a filesystem failure from throwing; the path is returned
    // either way.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void Paths::SetData(const std::filesystem::path& dir) {
    DataDir() = dir;
}

}  // namespace engine
