// Writing pictures to disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA bytes, top row first, as a PNG file; false and the reason in `error` on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace engine
