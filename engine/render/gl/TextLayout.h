// Lays coloured text runs out in a box: words wrap at the box's width, lines stack at the
// font size, and the block is aligned as the text's anchor says. Pixels from the top-left.
#pragma once

#include <string>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

struct ImFont;

namespace engine::gl {

struct PlacedText {
    std::string text;
    Color color;
    Vec2 position;  // top-left of the first glyph
};

std::vector<PlacedText> LayoutText(const ImFont& font, float size, const std::vector<TextRun>& runs,
                                   const PixelRect& box, TextAnchor alignment);

}  // namespace engine::gl
