/*
 * Bakes the UI fonts into an ImGui atlas and checks which baked size a request gets: 25 still
 * takes 24, while 90 and 400 both take the largest here, 96.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/render/gl/FontSet.h"

using engine::gl::FontSet;

TEST(FontSet, ATextTakesTheNearestBakedSizeAtOrAboveItsOwn) {
    ImFontAtlas atlas;
    FontSet fonts;
    fonts.Bake(atlas);
    ASSERT_TRUE(atlas.Build());
    ASSERT_NE(fonts.source(), "built-in") << "the UI font package is missing";
    struct Case {
        float pixels, baked;
    };
    const Case cases[] = {{10.f, 14.f}, {14.f, 14.f}, {20.f, 24.f}, {25.f, 24.f},
                          {40.f, 42.f}, {90.f, 96.f}, {400.f, 96.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(fonts.For(c.pixels).FontSize, c.baked) << c.pixels;
}
