// Text: a label drawn in its rect at fontSize (canvas units), aligned by its anchor. With
// richText on, colour markup in the text gives coloured runs (see RichText.h).
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    Text();
    static void Reflect(TypeBuilder<Text>& t);

    // The coloured runs of the current text and colour; parsed again only when they change.
    const std::vector<TextRun>& runs() const;
    // The text as shown, without markup.
    std::string plainText() const;

private:
    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
};

}  // namespace engine
