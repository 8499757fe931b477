/*
 * Turns coloured runs into positioned strings in three steps. SplitWords cuts the runs into
 * measured pieces, BreakLines groups the indices of those pieces into lines, and LayoutText aligns
 * the lines in the box and joins neighbours of one colour. Trailing spaces are measured apart from
 * their word throughout, so they separate words without counting towards a line's width at its
 * end.
 */
#include "engine/render/gl/TextLayout.h"

#include <imgui.h>

#include <cfloat>

namespace engine::gl {
namespace {

// A word with the spaces after it, in one colour.
struct Piece {
    std::string text;
    Color color;
    float width = 0.f;
    float trailingSpace = 0.f;
    bool breakAfter = false;  // a newline follows
};

struct Line {
    std::vector<size_t> pieces;
    float width = 0.f;  // without the last piece's trailing spaces
};

float Measure(const ImFont& font, float size, const std::string& s) {
    if (s.empty()) return 0.f;
    return font.CalcTextSizeA(size, FLT_MAX, 0.f, s.data(), s.data() + s.size()).x;
}

std::vector<Piece> SplitWords(const ImFont& font, float size, const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                // A newline is a mark on the piece before it. In "a\n\nb" the first marks "a"; the
                // second finds that mark taken and adds an empty piece, which becomes the blank
                // line.
                if (pieces.empty() || pieces.back().breakAfter) pieces.push_back({"", run.color});
                pieces.back().breakAfter = true;
                ++i;
                continue;
            }
            size_t wordEnd = t.find_first_of(" \n", i);
            if (wordEnd == std::string::npos) wordEnd = t.size();
            size_t spaceEnd = t.find_first_not_of(' ', wordEnd);
            if (spaceEnd == std::string::npos) spaceEnd = t.size();
            Piece p{t.substr(i, spaceEnd - i), run.color};
            p.width = Measure(font, size, p.text);
            // The spaces' width is the difference of two measurements. Leading spaces in a run
            // form a piece with no word, whose whole width is trailing space.
            p.trailingSpace = p.width - Measure(font, size, t.substr(i, wordEnd - i));
            // A colour change inside a word (`<color=green>$</color>100`) must not split it
            // over two lines: the earlier piece had no space after it, so they stay glued
            // in the line breaking below.
            pieces.push_back(std::move(p));
            i = spaceEnd;
        }
    }
    return pieces;
}

std::vector<Line> BreakLines(const std::vector<Piece>& pieces, float maxWidth) {
    // Starting with one line means empty text still counts as one line high.
    std::vector<Line> lines(1);
    float pending = 0.f;  // trailing space of the line's last piece
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        Line& line = lines.back();
        bool glued = i > 0 && pieces[i - 1].trailingSpace == 0.f && !pieces[i - 1].breakAfter;
        float needed = line.width + pending + (p.width - p.trailingSpace);
        // With a limit of 100, a line of 60 and a pending space of 5, a word of 35 fits and one of
        // 36 wraps; the half pixel absorbs rounding. A line's first piece is placed even when it
        // is wider than the box, so a long word overflows instead of leaving an empty line.
        if (!line.pieces.empty() && !glued && needed > maxWidth + 0.5f) {
            lines.emplace_back();
            pending = 0.f;
        }
        Line& target = lines.back();
        target.width += (target.pieces.empty() ? 0.f : pending) + p.width - p.trailingSpace;
        pending = p.trailingSpace;
        target.pieces.push_back(i);
        // A newline after the last piece leaves an empty final line, which counts in the block's
        // height.
        if (p.breakAfter) {
            lines.emplace_back();
            pending = 0.f;
        }
    }
    return lines;
}

}  // namespace

std::vector<PlacedText> LayoutText(const ImFont& font, float size, const std::vector<TextRun>& runs,
                                   const PixelRect& box, TextAnchor alignment) {
    std::vector<Piece> pieces = SplitWords(font, size, runs);
    std::vector<Line> lines = BreakLines(pieces, box.max.x - box.min.x);
    int a = static_cast<int>(alignment);
    // This relies on the anchors being numbered row by row from the upper left: 5 gives column 2,
    // row 1, which is middle right.
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower

    float blockHeight = size * static_cast<float>(lines.size());
    float boxHeight = box.max.y - box.min.y;
    // Three lines of size 20 in a box 100 high start 20 down when centred and 40 down when lower.
    // A block taller than the box gives a negative offset and sticks out above it.
    float y = box.min.y + (row == 0   ? 0.f
                           : row == 1 ? (boxHeight - blockHeight) * 0.5f
                                      : boxHeight - blockHeight);
    std::vector<PlacedText> out;
    for (const Line& line : lines) {
        float boxWidth = box.max.x - box.min.x;
        float x = box.min.x + (column == 0   ? 0.f
                               : column == 1 ? (boxWidth - line.width) * 0.5f
                                             : boxWidth - line.width);
        // Within a line y keeps the very same value, so the exact comparison below tells whether
        // the previous output is on this line. Joined text keeps the first piece's position.
        for (size_t index : line.pieces) {
            const Piece& p = pieces[index];
            if (!p.text.empty()) {
                // Neighbours of one colour on a line become one draw.
                if (!out.empty() && out.back().color == p.color && out.back().position.y == y)
                    out.back().text += p.text;
                else
                    out.push_back({p.text, p.color, {x, y}});
            }
            // The full width, spaces included, puts the next piece after the gap.
            x += p.width;
        }
        y += size;
    }
    return out;
}

}  // namespace engine::gl
