/*
 * Makes sprites from image files or from raw pixels. LoadFile decodes the file and passes its
 * bytes to FromPixels, which checks their count and stamps a serial, so both routes obey the same
 * rules. The loader for paths under the assets directory is installed during static
 * initialisation.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <atomic>

#include "engine/core/Asset.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    // Counting starts at 1, leaving the default 0 to sprites not made by FromPixels; the atomic
    // keeps serials distinct across threads.
    return next++;
}

std::shared_ptr<Sprite> LoadAssetSprite(const std::string& path, std::string& error) {
    auto sprite = Sprite::LoadFile(Paths::Assets() / path, error);
    if (sprite) sprite->path = path;
    return sprite;
}

const bool registered = [] {
    AssetLoader<Sprite>::load = &LoadAssetSprite;
    return true;
}();

}  // namespace

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA output; channels receives the file's own count and is not used.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = file.string() + ": " + (reason ? reason : "cannot decode");
        return nullptr;
    }
    // The cast comes first so that the product is computed in size_t instead of int.
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return FromPixels(width, height, std::move(rgba), error);
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                           std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "sprite pixels do not match " + std::to_string(width) + "x" +
                std::to_string(height) + " RGBA";
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->width = width;
    sprite->height = height;
    sprite->pixels = std::move(rgba);
    sprite->serial = NextSerial();
    return sprite;
}

}  // namespace engine
