// The UI's typeface baked into the ImGui atlas at the sizes texts use: a text takes the
// nearest baked size at or above its own, so glyphs are drawn at most a little scaled down.
#pragma once

#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine::gl {

class FontSet {
public:
    // Bakes the first TrueType file found (assets/fonts/ui.ttf, then the system's), at
    // every size; falls back to ImGui's built-in bitmap font with one log line.
    void Bake(ImFontAtlas& atlas);
    // The baked font for text drawn this many pixels high.
    const ImFont& For(float pixels) const;
    // The font of the first size, for callers that scale one font themselves.
    ImFont* Default() const { return sizes_.empty() ? nullptr : sizes_.front().font; }
    const std::string& source() const { return source_; }

    // Pixel heights baked: from the smallest HUD label to a title.
    static constexpr float kSizes[] = {14.f, 18.f, 24.f, 32.f, 42.f, 56.f, 74.f, 96.f};

private:
    struct Size {
        float pixels;
        ImFont* font;
    };
    std::vector<Size> sizes_;
    std::string source_;
};

}  // namespace engine::gl
