/*
 * Keeps a label's coloured runs cached beside the inputs they were made from. runs() compares
 * those inputs with the current fields and rebuilds on a difference, so callers can assign the
 * public fields directly. plainText() joins the same runs.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

Text::Text() {
    // Dark grey reads on the light panels a new label is usually dropped on.
    color = Color{0.196f, 0.196f, 0.196f, 1.f};
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize).Range(1.f, 300.f);
    t.Field("alignment", &Text::alignment);
    t.Field("richText", &Text::richText);
}

const std::vector<TextRun>& Text::runs() const {
    // The parsed_ flag forces the first build, when the stored inputs are only defaults.
    if (!parsed_ || parsedText_ != text || !(parsedColor_ == color) || parsedRich_ != richText) {
        parsedText_ = text;
        parsedColor_ = color;
        parsedRich_ = richText;
        parsed_ = true;
        runs_.clear();
        if (richText)
            runs_ = ParseColorMarkup(text, color);
        else if (!text.empty())
            runs_.push_back({text, color});
    }
    // The reference points into the cache, so a later rebuild changes what its holder sees.
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (const TextRun& run : runs()) out += run.text;
    return out;
}

REGISTER_TYPE(Text)

}  // namespace engine
