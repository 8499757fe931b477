// Sprite: an image asset for the UI, decoded from a PNG (or any format stb_image reads) into
// RGBA8 pixels, rows from the top. Scene fields name sprites by path under assets/
// ("sprites/crosshair.png"); loads are shared by path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    std::string path;             // as named in the scene; empty for sprites made in code
    // Unique among the sprites of a run: renderers key their textures by it.
    uint64_t serial = 0;

    // Null and `error` when the file cannot be read or decoded.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file, std::string& error);
    // Null and `error` unless rgba holds width * height * 4 bytes.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                              std::string& error);
};

}  // namespace engine
