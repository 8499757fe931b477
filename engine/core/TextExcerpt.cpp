/*
 * Cuts text to a byte limit, escapes control bytes and backslashes, and marks a cut with "...".
 * The limit counts input bytes, so the result can be longer.
 */
#include "engine/core/TextExcerpt.h"

namespace engine {

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t end = text.size() > maxBytes ? maxBytes : text.size();
    // Never cut a UTF-8 sequence in two.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    static const char* kHex = "0123456789abcdef";
    for (std::size_t i = 0; i < end; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // A newline (0x0A) becomes \x0a; a backslash is doubled, so it cannot pass for an escape.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            out += '\\';
            if (c == '\\') {
                out += '\\';
                continue;
            }
            out += 'x';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (end < text.size()) out += "...";
    return out;
}

}  // namespace engine
