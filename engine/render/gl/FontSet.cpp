#include "engine/render/gl/FontSet.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::gl {
namespace {

// A bold sans reads best on a small screen; the regular face if only that is there.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

std::string FindFontFile() {
    std::error_code ec;
    std::filesystem::path shipped = Paths::Assets() / "fonts" / "ui.ttf";
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
    for (const char* file : kSystemFonts)
        if (std::filesystem::is_regular_file(file, ec)) return file;
    return {};
}

}  // namespace

void FontSet::Bake(ImFontAtlas& atlas) {
    sizes_.clear();
    std::string file = FindFontFile();
    if (!file.empty()) {
        for (float pixels : kSizes) {
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            config.PixelSnapH = true;
            ImFont* font = atlas.AddFontFromFileTTF(file.c_str(), pixels, &config);
            if (!font) {
                sizes_.clear();
                break;
            }
            sizes_.push_back({pixels, font});
        }
    }
    if (!sizes_.empty()) {
        source_ = file;
        return;
    }
    atlas.Clear();
    Log::Info("Renderer: no TrueType font found, the UI uses the built-in bitmap font");
    ImFontConfig config;
    config.SizePixels = 26.f;
    sizes_.push_back({26.f, atlas.AddFontDefault(&config)});
    source_ = "built-in";
}

const ImFont& FontSet::For(float pixels) const {
    // Within 5 % a smaller size is closer to the pixel grid than the next one up.
    for (const Size& s : sizes_)
        if (s.pixels >= pixels * 0.95f) return *s.font;
    return *sizes_.back().font;
}

}  // namespace engine::gl
