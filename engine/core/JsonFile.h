// Reading a whole JSON file, with one error text that names the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Arrays and objects nested deeper than this are refused: copying, printing or reading
// such a value recurses once per level. Room for objects nested SceneLoader::kMaxObjectDepth
// deep, which take three levels each.
constexpr std::size_t kMaxJsonDepth = 1024;

// False, with "<file>: cannot open the file", "<file>: not a file" or "<file>: not valid JSON:
// ..." in `error`.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
// Parses `text`; false with "<name>: not valid JSON: ..." (or the depth limit) in `error`.
bool ParseJsonText(std::string_view text, const std::string& name, nlohmann::json& out,
                   std::string& error);

}  // namespace engine
