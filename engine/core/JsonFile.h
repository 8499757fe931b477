// Reading a whole JSON file, with one error text that names the file.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// False, with "<file>: cannot open the file" or "<file>: not valid JSON: ..." in `error`.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine
