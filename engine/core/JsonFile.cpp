/*
 * Parses a JSON file and reports failure through the return value, so callers need not catch parse
 * errors.
 */
#include "engine/core/JsonFile.h"

#include <fstream>

namespace engine {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string().append(": cannot open the file");
        return false;
    }
    try {
        // Malformed input throws before the assignment, leaving `out` unchanged.
        out = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string().append(": not valid JSON: ").append(e.what());
        return false;
    }
    return true;
}

}  // namespace engine
