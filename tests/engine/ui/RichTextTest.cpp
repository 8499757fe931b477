/*
 * Checks how colour tags in a string become runs of text with one colour each, and how Text
 * exposes them. The parser behaves like a stack: an opening tag sets the colour, a closing tag
 * returns to the one around it, and the base colour lies at the bottom. Tags it does not accept
 * stay in the output as ordinary text, which StripColorMarkup must agree with.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A grey unlike the named colours below, so text falling back to the base cannot pass for tagged
// text.
constexpr Color kBase{0.2f, 0.2f, 0.2f, 1.f};
constexpr Color kGreen{0.f, 128.f / 255.f, 0.f, 1.f};
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kYellow{1.f, 1.f, 0.f, 1.f};
constexpr Color kOrange{1.f, 165.f / 255.f, 0.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

void ExpectRuns(const std::vector<TextRun>& got, const std::vector<TextRun>& want,
                const std::string& input) {
    // A fatal check, because the loop indexes both vectors by the length of one. It leaves only
    // this helper, so a caller's remaining rows still run.
    ASSERT_EQ(got.size(), want.size()) << input;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << input << " run " << i;
        // The tolerance is finer than one 8-bit colour step, 1/255 or about 0.004, so a channel
        // off by one still fails.
        EXPECT_NEAR(got[i].color.r, want[i].color.r, 1e-3f) << input << " run " << i;
        EXPECT_NEAR(got[i].color.g, want[i].color.g, 1e-3f) << input << " run " << i;
        EXPECT_NEAR(got[i].color.b, want[i].color.b, 1e-3f) << input << " run " << i;
        EXPECT_NEAR(got[i].color.a, want[i].color.a, 1e-3f) << input << " run " << i;
    }
}

}  // namespace

TEST(ColorMarkup, ParsesIntoColouredRuns) {
    struct Row {
        std::string input;
        std::vector<TextRun> runs;
    };
    // Neighbouring runs of equal colour merge, even when one was named and the other written in
    // hex, and empty runs are dropped: "a<color=red></color>b" is the single run "ab". A closing
    // tag with nothing open stays literal, which is why a rejected opening tag leaves its closing
    // tag visible too.
    const Row rows[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"<color=green>$</color>250", {{"$", kGreen}, {"250", kBase}}},
        {"/<color=green>$</color>1200", {{"/", kBase}, {"$", kGreen}, {"1200", kBase}}},
        {"<color=#FF0000>hot</color>", {{"hot", kRed}}},
        {"<color=#ff000080>faint</color>", {{"faint", {1.f, 0.f, 0.f, 128.f / 255.f}}}},
        {"<color=#00f>short</color>", {{"short", kBlue}}},
        {"<color=red>a<color=blue>b</color>c</color>d",
         {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kBase}}},
        {"<color=yellow>never closed", {{"never closed", kYellow}}},
        {"a<color=red>b<color=blue>c", {{"a", kBase}, {"b", kRed}, {"c", kBlue}}},
        {"</color>stray", {{"</color>stray", kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", kBase}}},
        {"<color=#12345>x", {{"<color=#12345>x", kBase}}},
        {"5 < 6 <color=red>", {{"5 < 6 ", kBase}}},
        {"<color=\"orange\">q</color>", {{"q", kOrange}}},
        {"<COLOR=White>w</COLOR>", {{"w", kWhite}}},
        {"a<color=red></color>b", {{"ab", kBase}}},
        {"<color=red>x</color><color=#FF0000>y</color>", {{"xy", kRed}}},
        {"<color=green", {{"<color=green", kBase}}},
    };
    for (const Row& row : rows) ExpectRuns(ParseColorMarkup(row.input, kBase), row.runs, row.input);
}

TEST(ColorMarkup, ATagsAlphaIsScaledByTheTextsOwn) {
    Color faded{1.f, 1.f, 1.f, 0.5f};
    // The tag's alpha of 128/255 times the text's 0.5 gives about 0.251; the untagged "y" keeps
    // 0.5.
    ExpectRuns(ParseColorMarkup("<color=#00FF0080>x</color>y", faded),
               {{"x", {0.f, 1.f, 0.f, 0.5f * 128.f / 255.f}}, {"y", faded}}, "faded");
}

TEST(ColorMarkup, NamesAndHexValues) {
    const std::pair<std::string, Color> rows[] = {
        {"black", {0.f, 0.f, 0.f, 1.f}},
        {"white", kWhite},
        {"red", kRed},
        {"green", kGreen},
        {"blue", kBlue},
        {"yellow", kYellow},
        {"orange", kOrange},
        {"#0000FF", kBlue},
        {"#FFFFFF00", {1.f, 1.f, 1.f, 0.f}},
    };
    for (const auto& [value, color] : rows) {
        auto parsed = ParseColorValue(value);
        // Fatal, since the lines below dereference the result and a rejected value has none.
        ASSERT_TRUE(parsed) << value;
        EXPECT_NEAR(parsed->g, color.g, 1e-3f) << value;
        EXPECT_NEAR(parsed->b, color.b, 1e-3f) << value;
        EXPECT_NEAR(parsed->a, color.a, 1e-3f) << value;
    }
    for (std::string bad : {"", "#", "#GGGGGG", "#12", "chartreuse-ish"})
        EXPECT_FALSE(ParseColorValue(bad)) << bad;
}

TEST(ColorMarkup, StrippedTextIsWhatShows) {
    EXPECT_EQ(StripColorMarkup("/<color=green>$</color>300"), "/$300");
    EXPECT_EQ(StripColorMarkup("</color><b>"), "</color><b>");
}

TEST(TextRuns, FollowTheTextAndColourAndHonourRichTextOff) {
    Text text;
    text.color = kBase;
    text.text = "<color=green>$</color>5";
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.plainText(), "$5");
    text.text = "<color=red>$</color>7";
    // Each read follows a change to a field, so runs() and plainText() must reflect the present
    // text, colour and richText flag, not those of an earlier call.
    EXPECT_EQ(text.runs()[0].color, kRed);
    EXPECT_EQ(text.plainText(), "$7");
    text.color = kWhite;
    // Run 1 is the untagged "7", the part that takes its colour from the component.
    EXPECT_EQ(text.runs()[1].color, kWhite);
    text.richText = false;
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "<color=red>$</color>7");
}
