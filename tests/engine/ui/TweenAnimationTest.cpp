/*
 * Plays TweenAnimation frame by frame and checks the scale or position it produces at known times.
 * MakePunch builds an idle tween that punches the scale; tests adjust its fields, start it with
 * Restart or by enabling the object, and read the value after a number of steps. The last test
 * checks the easing curves directly.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/TweenAnimation.h"

using namespace engine;
using namespace engine::testing;

class Tweens : public UITest {
protected:
    TweenAnimation& MakePunch(float duration = 1.f) {
        GameObject& o = MakeElement("CrossHair", MakeCanvas("Hud").gameObject(), {});
        o.SetActive(false);  // configured before it wakes, as a scene would
        auto& tween = o.AddComponent<TweenAnimation>();
        // Keeps the tween still when the object is switched on below, so each test decides when it
        // starts.
        tween.autoplay = false;
        tween.ease = Ease::Linear;
        tween.punchAmount = Vec3(0.2f);
        tween.duration = duration;
        o.SetActive(true);
        return tween;
    }
    // One axis is enough because the punch is the same on all three; at rest the value is 1.
    float ScaleX(const TweenAnimation& t) { return t.transform().localScale().x; }
};

// At 60 frames a second; a linear punch of 0.2 over a second peaks at half time.
TEST_F(Tweens, APunchSwingsOutAndComesBackToRest) {
    TweenAnimation& tween = MakePunch();
    Step(10);
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.f);  // no autoplay: still
    tween.Restart();
    Step(30);
    EXPECT_NEAR(ScaleX(tween), 1.2f, 1e-3f);
    Step(15);
    EXPECT_NEAR(ScaleX(tween), 1.f + 0.2f * std::sin(math::kPi * 0.75f), 1e-3f);
    // That makes 65 frames for a tween of 60, so it has ended and must rest at exactly 1, not
    // merely close to it.
    Step(20);
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.f);
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(Tweens, RestartReplaysFromTheStartAndRestValue) {
    TweenAnimation& tween = MakePunch();
    tween.Restart();
    Step(15);
    float quarter = ScaleX(tween);
    Step(15);
    tween.Restart();
    // Restart puts the rest value back at once, before any frame has run.
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.f);
    Step(15);
    EXPECT_NEAR(ScaleX(tween), quarter, 1e-4f);
    // Restarting again and again never drifts from the rest value.
    for (int i = 0; i < 5; ++i) {
        // Each restart interrupts a swing in progress. If the rest value were taken from the scale
        // at that moment, it would grow with every round.
        Step(7);
        tween.Restart();
    }
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.f);
    // Long enough to finish, so the restart after it also covers a tween that has already ended.
    Step(70);
    tween.Restart();
    Step(30);
    EXPECT_NEAR(ScaleX(tween), 1.2f, 1e-3f);
}

TEST_F(Tweens, GameTimeUnlessTheTweenIgnoresTheTimeScale) {
    TweenAnimation& tween = MakePunch();
    Time::SetTimeScale(0.f);
    tween.Restart();
    Step(30);
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.f);
    // Switched over while playing. Reaching the peak after exactly 30 more frames shows that the
    // frames at time scale 0 did not advance the tween.
    tween.ignoreTimeScale = true;
    Step(30);
    EXPECT_NEAR(ScaleX(tween), 1.2f, 1e-3f);
}

TEST_F(Tweens, FromToWithYoyoLoopsEndsWhereItBegan) {
    TweenAnimation& tween = MakePunch(0.5f);
    tween.punch = false;
    tween.target = TweenTarget::Position;
    tween.from = Vec3(0.f);
    tween.to = Vec3(100.f, 0.f, 0.f);
    // Two loops of half a second, out and back, take 60 frames in all; after 15 frames the first
    // is half done, at 50 of 100.
    tween.loops = 2;
    tween.loopType = LoopType::Yoyo;
    auto& rt = *tween.GetComponent<RectTransform>();
    tween.Restart();
    Step(15);
    EXPECT_NEAR(rt.anchoredPosition.x, 50.f, 1e-2f);
    Step(30);  // 0.75 s: half way back
    EXPECT_NEAR(rt.anchoredPosition.x, 50.f, 1e-2f);
    // Frame 75 is past the end, and since the second loop ran backwards the final value is from,
    // not to.
    Step(30);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 0.f);
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(Tweens, AutoplayPlaysWheneverTheObjectIsEnabledAndDisablingRestsAPunch) {
    TweenAnimation& tween = MakePunch();
    tween.autoplay = true;
    GameObject& o = tween.gameObject();
    // Autoplay was set after the object woke, so it has to be switched off and on again for the
    // setting to take effect.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(tween.isPlaying());
    Step(30);
    EXPECT_NEAR(ScaleX(tween), 1.2f, 1e-3f);
    // Disabled at the peak of the swing, where a scale left as it was would show up as 1.2.
    o.SetActive(false);
    EXPECT_FLOAT_EQ(ScaleX(tween), 1.f);
    EXPECT_FALSE(tween.isPlaying());
}

TEST_F(Tweens, EasesStartAtZeroAndEndAtOne) {
    // Relies on Flash being the last enumerator and on the values running from 0 without gaps; an
    // ease added after Flash would not be covered. The calls leave out overshoot and period, so
    // Flash runs with its default single flash and ends at 1.
    for (int e = 0; e <= static_cast<int>(Ease::Flash); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Evaluate(ease, 0.f), 0.f, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(ease, 1.f), 1.f, 1e-5f) << e;
    }
    EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 1.f - std::cos(math::kPi / 4.f), 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
}
