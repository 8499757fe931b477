// One offscreen display for a whole test suite, and helpers to read what it drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// The display is opened once per suite and handed to the render system again before each test. A
// derived SetUp must check IsSkipped after calling this one, because the skip does not stop the
// caller.
class RenderTest : public EngineTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    static void SetUpTestSuite() {
        DisplayOptions o;
        o.offscreen = true;
        o.width = kWidth;
        o.height = kHeight;
        // A failed open leaves display_ null and the reason in openError_, which SetUp reports
        // when it skips.
        display_ = Display::Open(o, openError_);
    }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        EngineTest::SetUp();
        if (!display_) GTEST_SKIP() << "no OpenGL context can be made here: " << openError_;
        Screen::SetSize(kWidth, kHeight);
        // The render system gets a plain pointer; the suite keeps ownership.
        Engine::Get().GetSystem<RenderSystem>().SetDisplay(display_.get());
    }

    Display& display() { return *display_; }
    // Runs one frame, which draws.
    void Draw() { Step(); }
    // The pixel under a screen point (pixels from the bottom-left).
    Color At(Vec2 p) { return display_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Drops the depth, so a result of WorldToScreenPoint can be passed straight in.
    Color At(Vec3 p) { return At(Vec2(p)); }

    static float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

private:
    static inline std::unique_ptr<Display> display_;
    static inline std::string openError_;
};

}  // namespace engine::testing

// Alpha is not compared. Color{...} arguments need parentheses, since the preprocessor splits at
// commas inside braces.
#define EXPECT_COLOR_NEAR(actual, expected, tol) \
    do {                                         \
        ::engine::Color a_ = (actual);           \
        ::engine::Color e_ = (expected);         \
        EXPECT_NEAR(a_.r, e_.r, tol);            \
        EXPECT_NEAR(a_.g, e_.g, tol);            \
        EXPECT_NEAR(a_.b, e_.b, tol);            \
    } while (0)
