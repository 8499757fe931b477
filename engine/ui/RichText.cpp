/*
 * Splits marked-up text into runs of one colour. ParseColorMarkup scans for '<', asks ReadTag
 * whether a well-formed colour tag starts there, and keeps a stack of open colours whose top
 * paints the text up to the next accepted tag. The characters of a rejected tag simply stay in the
 * plain stretch being collected. StripColorMarkup runs the same parser, so both agree on what
 * counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The colour names designers know from the web palette.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
    std::vector<int> d;
    for (char c : hex) {
        int v = HexDigit(c);
        if (v < 0) return std::nullopt;
        d.push_back(v);
    }
    auto channel = [&](size_t i, bool shortForm) {
        // A short digit is doubled, so f gives 15 * 17 = 255, the same as ff. In the long form, 80
        // gives 8 * 16 + 0 = 128.
        int v = shortForm ? d[i] * 17 : d[2 * i] * 16 + d[2 * i + 1];
        return static_cast<float>(v) / 255.f;
    };
    switch (d.size()) {
        case 3:
        case 4:
            return Color{channel(0, true), channel(1, true), channel(2, true),
                         d.size() == 4 ? channel(3, true) : 1.f};
        case 6:
        case 8:
            return Color{channel(0, false), channel(1, false), channel(2, false),
                         d.size() == 8 ? channel(3, false) : 1.f};
        default:
            return std::nullopt;
    }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

enum class TagKind { None, Open, Close };

// The length runs from '<' through '>', so the caller can step over the whole tag; it stays 0 when
// the kind is None.
struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    size_t length = 0;
};

// Reads a colour tag at the start of `s` (which begins with '<').
Tag ReadTag(std::string_view s) {
    size_t end = s.find('>');
    if (end == std::string_view::npos) return {};
    std::string_view body = s.substr(1, end - 1);
    if (EqualsIgnoreCase(body, "/color")) return {TagKind::Close, {}, end + 1};
    constexpr std::string_view kOpen = "color=";
    // The size test also refuses a tag with nothing after the equals sign.
    if (body.size() <= kOpen.size() || !EqualsIgnoreCase(body.substr(0, kOpen.size()), kOpen))
        return {};
    std::string_view value = body.substr(kOpen.size());
    // Quotes come off only as a matching pair; the size test keeps a lone quote from serving as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::optional<Color> color = ParseColorValue(value);
    if (!color) return {};
    return {TagKind::Open, *color, end + 1};
}

void Append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
    if (text.empty()) return;
    // Text in the same colour as the last run joins it, for example when a nested tag repeats the
    // colour around it.
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    // The first match in the table wins. Orange, 0xffa500, splits into 255, 165 and 0 before the
    // division.
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoreCase(named.name, value))
            return Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255.f,
                         static_cast<float>((named.rgb >> 8) & 0xff) / 255.f,
                         static_cast<float>(named.rgb & 0xff) / 255.f, 1.f};
    return std::nullopt;
}

std::vector<TextRun> ParseColorMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    auto current = [&] { return open.empty() ? base : open.back(); };
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(text.substr(i));
        // Advancing by one character lets a real tag begin inside a rejected one: in <<color=red>
        // the second '<' is still accepted.
        if (tag.kind == TagKind::None || (tag.kind == TagKind::Close && open.empty())) {
            ++i;
            continue;
        }
        // Flushed before the stack changes, so the text ahead of the tag keeps the colour that was
        // in force there.
        Append(runs, text.substr(plainStart, i - plainStart), current());
        if (tag.kind == TagKind::Open) {
            // The factor is the base alpha, not the enclosing tag's, so nesting does not fade text
            // further. A base alpha of 0.5 and a tag alpha of 0.5 give 0.25 at any depth.
            tag.color.a *= base.a;
            open.push_back(tag.color);
        } else {
            open.pop_back();
        }
        i += tag.length;
        plainStart = i;
    }
    // The tail takes the innermost colour still open, or the base colour when none is.
    Append(runs, text.substr(plainStart), current());
    return runs;
}

std::string StripColorMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseColorMarkup(text, Color{})) out += run.text;
    return out;
}

}  // namespace engine
