// The colour markup of UI texts: <color=green>$</color>, <color=#RRGGBB>, <color=#RRGGBBAA>
// (also #RGB and #RGBA, and quoted values), nested tags, named colours. A tag without its
// closing tag colours the rest of the text; anything that is not a well-formed colour tag
// (an unknown tag, a bad colour, a closing tag with nothing open) stays in the text as
// written, so a mistake shows instead of vanishing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Runs of one colour each, in order, merged where neighbours share a colour; empty runs are
// dropped. A tag's colour takes the base colour's alpha times its own.
std::vector<TextRun> ParseColorMarkup(std::string_view text, Color base);
// The text without its colour tags.
std::string StripColorMarkup(std::string_view text);
// A colour name (case ignored) or #hex value.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
