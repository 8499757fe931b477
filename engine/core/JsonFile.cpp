#include "engine/core/JsonFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/TextExcerpt.h"

namespace engine {
namespace {

// The deepest nesting of arrays and objects in the text, and the line where it first passes
// the limit (0 when it never does). Strings are skipped, so brackets inside them do not count.
std::size_t TooDeepAt(std::string_view text) {
    std::size_t depth = 0, line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

}  // namespace

bool ParseJsonText(std::string_view text, const std::string& name, nlohmann::json& out,
                   std::string& error) {
    if (std::size_t line = TooDeepAt(text)) {
        error = name + ": not valid JSON: values nested deeper than " +
                std::to_string(kMaxJsonDepth) + " levels at line " + std::to_string(line);
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors quote the text around the fault; keep that short and printable.
        error = name + ": not valid JSON: " + Excerpt(e.what(), 160);
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        error = file.string().append(": not a file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string().append(": cannot open the file");
        return false;
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        error = file.string() + ": cannot read the file: " + e.what();
        return false;
    }
    return ParseJsonText(text, file.string(), out, error);
}

}  // namespace engine
