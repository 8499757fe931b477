/*
 * Checks how canvas scale, anchors, pivots and parent transforms combine into rects on the screen.
 * Placements are given in canvas units while screenRect() is in pixels with y growing upwards, and
 * the canvas scale converts between the two. Tests change the screen or a transform and read the
 * rect straight away, without running a frame. Every test starts on the 1920x1080 screen set by
 * the base fixture.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/RectLayout.h"

using namespace engine;
using namespace engine::testing;

class Layout : public UITest {};

namespace {

// Allows a hundredth of a pixel for float rounding; the text tells which table row or step failed.
void ExpectRect(const UIRect& got, const UIRect& want, const std::string& what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-2f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-2f) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-2f) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-2f) << what;
}

}  // namespace

TEST_F(Layout, CanvasScaleMatchesWidthAndHeightInLogSpace) {
    struct Row {
        int width, height;
        float match;
        float scale;
    };
    // The scale blends the logarithms of width / 1920 and height / 1080, with match 0 taking only
    // the width and 1 only the height. For 3840x1080 the ratios are 2 and 1, and half way between
    // their logarithms is the square root of 2, where a plain average would give 1.5. In the last
    // row the ratios 0.5625 and 1.778 cancel out to 1.
    const Row rows[] = {
        {1920, 1080, 0.5f, 1.f},
        {3840, 2160, 0.5f, 2.f},
        {960, 540, 0.5f, 0.5f},
        {3840, 1080, 0.5f, std::sqrt(2.f)},
        {2160, 1080, 0.f, 1.125f},
        {2160, 1080, 1.f, 1.f},
        {1080, 1920, 0.5f, std::sqrt(0.5625f * 1920.f / 1080.f)},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    for (const Row& row : rows) {
        Screen::SetSize(row.width, row.height);
        canvas.matchWidthOrHeight = row.match;
        EXPECT_NEAR(canvas.ScaleFactor(), row.scale, 1e-4f) << row.width << "x" << row.height;
    }
    // Expanding keeps the whole reference rect on screen: phone shapes both ways round.
    canvas.expand = true;
    // Expanding takes the smaller ratio and ignores the match value: 1080x2400 has ratios 0.5625
    // and 2.22, so the scale is 0.5625 and the canvas is 1920 units wide and about 4267 high. The
    // match column is not applied in this loop.
    const Row expanded[] = {
        {2400, 1080, 0.5f, 1.f}, {1080, 2400, 0.5f, 0.5625f}, {1280, 720, 0.5f, 2.f / 3.f}};
    for (const Row& row : expanded) {
        Screen::SetSize(row.width, row.height);
        EXPECT_NEAR(canvas.ScaleFactor(), row.scale, 1e-4f) << row.width << "x" << row.height;
        EXPECT_GE(canvas.size().x, 1920.f - 1e-2f);
        EXPECT_GE(canvas.size().y, 1080.f - 1e-2f);
    }
    canvas.expand = false;
    Screen::SetSize(1080, 1920);
    // Without screen scaling the fixed factor is used as it is, and the canvas size is the screen
    // divided by it: 1080 / 2 = 540 and 1920 / 2 = 960.
    canvas.scaleWithScreenSize = false;
    canvas.scaleFactor = 2.f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.f);
    EXPECT_VEC3_NEAR(Vec3(canvas.size(), 0.f), Vec3(540.f, 960.f, 0.f), 1e-3f);
}

// The same placements on the reference screen and on a wider one matched by width
// (scale 1.125, canvas 1920x960 units).
TEST_F(Layout, AnchorsPivotAndSizePlaceRectsAtTwoScreenSizes) {
    struct Row {
        const char* what;
        Placement placement;
        // Both expected rects are in screen pixels, given as the lower left and upper right
        // corners.
        UIRect reference;
        UIRect wide;
    };
    // Size is added to the span between the anchors. With equal anchors it is the whole size: 200
    // units centred on the wide screen are 225 pixels around x 1080, so 967.5 to 1192.5. With
    // stretched anchors it is a difference: 1920 - 40 = 1880 units, which a middle pivot splits
    // into margins of 20 on each side. Position moves the pivot away from the anchor, so a pivot
    // of (1, 1) at -10 puts the right edge at 1910.
    const Row rows[] = {
        {"centred",
         {.size = {200.f, 100.f}},
         {{860.f, 490.f}, {1060.f, 590.f}},
         {{967.5f, 483.75f}, {1192.5f, 596.25f}}},
        {"pinned bottom-left",
         {.anchorMin = {0.f, 0.f},
          .anchorMax = {0.f, 0.f},
          .pivot = {0.f, 0.f},
          .position = {20.f, 30.f},
          .size = {100.f, 50.f}},
         {{20.f, 30.f}, {120.f, 80.f}},
         {{22.5f, 33.75f}, {135.f, 90.f}}},
        {"pinned top-right",
         {.anchorMin = {1.f, 1.f},
          .anchorMax = {1.f, 1.f},
          .pivot = {1.f, 1.f},
          .position = {-10.f, -10.f},
          .size = {100.f, 100.f}},
         {{1810.f, 970.f}, {1910.f, 1070.f}},
         {{2036.25f, 956.25f}, {2148.75f, 1068.75f}}},
        {"stretched with margins",
         {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .size = {-40.f, -20.f}},
         {{20.f, 10.f}, {1900.f, 1070.f}},
         {{22.5f, 11.25f}, {2137.5f, 1068.75f}}},
        {"bottom bar",
         {.anchorMin = {0.f, 0.f},
          .anchorMax = {1.f, 0.f},
          .pivot = {0.5f, 0.f},
          .size = {0.f, 80.f}},
         {{0.f, 0.f}, {1920.f, 80.f}},
         {{0.f, 0.f}, {2160.f, 90.f}}},
        {"pivot off centre moves the rect, not the anchor",
         {.pivot = {0.f, 1.f}, .position = {100.f, 0.f}, .size = {50.f, 40.f}},
         {{1060.f, 500.f}, {1110.f, 540.f}},
         {{1192.5f, 495.f}, {1248.75f, 540.f}}},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    // Matching by width alone gives 2160 / 1920 = 1.125 on the wide screen although its height is
    // unchanged.
    canvas.matchWidthOrHeight = 0.f;
    for (const Row& row : rows) {
        GameObject& o = MakeElement(row.what, canvas.gameObject(), row.placement);
        auto& rt = *o.GetComponent<RectTransform>();
        // Set again for each row, because the row before leaves the wide size behind.
        Screen::SetSize(1920, 1080);
        ExpectRect(rt.screenRect(), row.reference, std::string(row.what) + " at 1920x1080");
        Screen::SetSize(2160, 1080);
        ExpectRect(rt.screenRect(), row.wide, std::string(row.what) + " at 2160x1080");
        Destroy(&o);
    }
}

TEST_F(Layout, ChildrenLayOutInTheirParentsRectAndFollowItsScaleAndRotation) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement("Panel", canvas.gameObject(), {.size = {400.f, 200.f}});
    GameObject& corner = MakeElement("Corner", panel,
                                     {.anchorMin = {1.f, 1.f},
                                      .anchorMax = {1.f, 1.f},
                                      .pivot = {1.f, 1.f},
                                      .size = {40.f, 20.f}});
    auto& rt = *corner.GetComponent<RectTransform>();
    // The panel spans 760 to 1160 and 440 to 640. The child's pivot sits on the upper right
    // corner, so it extends 40 to the left and 20 down from there.
    ExpectRect(rt.screenRect(), {{1120.f, 620.f}, {1160.f, 640.f}}, "in the panel's top-right");

    panel.transform().SetLocalScale(Vec3(2.f));  // about the panel's pivot, the screen centre
    // Measured from the centre (960, 540) the child spans 160 to 200 and 80 to 100; doubled, that
    // is 320 to 400 and 160 to 200.
    ExpectRect(rt.screenRect(), {{1280.f, 700.f}, {1360.f, 740.f}}, "panel scaled twice");

    // Undoes the scaling so that the next rect shows the rotation alone.
    panel.transform().SetLocalScale(Vec3(1.f));
    panel.transform().SetLocalEulerAngles(Vec3(0.f, 0.f, 90.f));  // a quarter turn anticlockwise
    // A quarter turn maps an offset (x, y) to (-y, x), so 160 to 200 across and 80 to 100 up
    // become -100 to -80 across and 160 to 200 up.
    ExpectRect(rt.screenRect(), {{860.f, 700.f}, {880.f, 740.f}}, "panel turned");
    EXPECT_TRUE(rt.ContainsScreenPoint(Vec2(870.f, 720.f)));
    // This point was inside the child before the turn, so the hit test must follow the rotation.
    EXPECT_FALSE(rt.ContainsScreenPoint(Vec2(1140.f, 630.f)));
}

TEST_F(Layout, AnObjectWithoutARectTransformFillsItsParent) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement("Panel", canvas.gameObject(), {.size = {400.f, 200.f}});
    // Make adds no RectTransform, so the group has no rect of its own and the stretched child must
    // take the panel's.
    GameObject& group = Make("Group");
    group.transform().SetParent(&panel.transform(), false);
    GameObject& fill = MakeElement(
        "Fill", group, {.anchorMin = {0.f, 0.f}, .anchorMax = {1.f, 1.f}, .size = {0.f, 0.f}});
    ExpectRect(fill.GetComponent<RectTransform>()->screenRect(), {{760.f, 440.f}, {1160.f, 640.f}},
               "through a plain group");
}

TEST_F(Layout, ScreenPositionMovesThePivotOntoAScreenPoint) {
    Screen::SetSize(960, 540);  // canvas scale 0.5
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& label = MakeElement("Label", canvas.gameObject(),
                                    {.anchorMin = {0.f, 0.f},
                                     .anchorMax = {0.f, 0.f},
                                     .pivot = {0.5f, 0.f},
                                     .size = {200.f, 60.f}});
    auto& rt = *label.GetComponent<RectTransform>();
    rt.SetScreenPosition(Vec2(300.f, 100.f));
    EXPECT_VEC3_NEAR(Vec3(rt.screenPosition(), 0.f), Vec3(300.f, 100.f, 0.f), 1e-3f);
    // The anchor is the lower left corner, so the anchored position is the screen point divided by
    // the scale: 300 / 0.5 = 600 and 100 / 0.5 = 200.
    EXPECT_VEC3_NEAR(Vec3(rt.anchoredPosition, 0.f), Vec3(600.f, 200.f, 0.f), 1e-3f);
    // The pivot is at the middle of the bottom edge, so the 100 pixel width spreads 50 to each
    // side of x 300 and the 30 pixel height lies above y 100.
    ExpectRect(rt.screenRect(), {{250.f, 100.f}, {350.f, 130.f}}, "label");
    EXPECT_FLOAT_EQ(rt.canvasScale(), 0.5f);
    EXPECT_EQ(rt.canvas(), &canvas);
}

TEST_F(Layout, OutsideAnyCanvasRectsAreInScreenPixels) {
    GameObject& loose = Make("Loose");
    RectTransform& rt = loose.AddComponent<RectTransform>();
    rt.sizeDelta = Vec2(10.f, 10.f);
    // With no canvas the screen itself acts as the parent at scale 1, so ten units are ten pixels
    // around the screen centre.
    ExpectRect(rt.screenRect(), {{955.f, 535.f}, {965.f, 545.f}}, "loose");
    EXPECT_EQ(rt.canvas(), nullptr);
    EXPECT_FLOAT_EQ(rt.canvasScale(), 1.f);
}
