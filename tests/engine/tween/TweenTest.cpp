/*
 * Runs tweens through real engine frames and checks the values they write to a transform. A test
 * starts a tween on the fixture's box, chains its options on the returned handle, lets time pass
 * with Seconds() and reads the box at points where the curve is easy to work out by hand. Starting
 * a tween writes nothing yet: the value moves only when frames step the tween system. The tests
 * also cover how tweens end: by completing, by Kill, or with the destruction of their target.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr float kTol = 1e-3f;

class Tweens : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The box is made after the base SetUp, and every test begins with it at the origin with a
        // scale of 1.
        box = &Make("Box").transform();
    }
    // Frames of 1/120 s; every span below is a whole number of them.
    void Seconds(float s) { Run(s, 1.f / 120.f); }
    Transform* box = nullptr;
};

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    Tween::LocalMove(*box, {4.f, 0.f, 0.f}, 1.f);
    Seconds(0.5f);
    EXPECT_NEAR(box->localPosition().x, 3.f, kTol);  // 4 * (1 - 0.25)
    Seconds(0.5f);
    EXPECT_NEAR(box->localPosition().x, 4.f, kTol);
    EXPECT_FALSE(Tween::IsTweening(*box));
}

TEST_F(Tweens, MoveReachesAWorldPositionUnderAMovedParent) {
    GameObject& parent = Make("Parent");
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    parent.transform().SetLocalScale(Vec3(2.f));
    // Passing false keeps the local position, so the box jumps to the parent's origin and the
    // tween starts from world x = 10. The target 12 is then 10 + 2 * 1, which is why the local x
    // ends at 1.
    box->SetParent(&parent.transform(), false);
    Tween::Move(*box, {12.f, 4.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_VEC3_NEAR(box->position(), Vec3(11.f, 2.f, 0.f), kTol);
    Seconds(0.25f);
    EXPECT_VEC3_NEAR(box->position(), Vec3(12.f, 4.f, 0.f), kTol);
    EXPECT_VEC3_NEAR(box->localPosition(), Vec3(1.f, 2.f, 0.f), kTol);
}

TEST_F(Tweens, LocalRotateTakesTheShortestWay) {
    box->SetLocalEulerAngles({0.f, 10.f, 0.f});
    Tween::LocalRotate(*box, {0.f, 350.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    // Halfway through a 20-degree turn back across 0, not 170 degrees the long way.
    EXPECT_NEAR(math::Angle(box->localRotation(), math::Identity()), 0.f, 0.05f);
    Seconds(0.25f);
    // The angle between the rotations is compared, not the Euler angles, because 350 and -10
    // degrees are the same rotation.
    EXPECT_NEAR(math::Angle(box->localRotation(), math::FromEuler({0.f, 350.f, 0.f})), 0.f, 0.05f);
}

// At a pitch of 90 degrees yaw and roll turn about the same axis and Euler angles are no longer
// unique, so this too compares whole rotations.
TEST_F(Tweens, LocalRotateReachesAPitchTarget) {
    Tween::LocalRotate(*box, {90.f, 0.f, 0.f}, 0.4f);
    Seconds(0.4f);
    EXPECT_NEAR(math::Angle(box->localRotation(), math::FromEuler({90.f, 0.f, 0.f})), 0.f, 0.05f);
}

TEST_F(Tweens, OneAxisScaleLeavesTheOtherAxesToOtherWriters) {
    Tween::ScaleY(*box, 0.5f, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    // Another writer changes x and z halfway. A tween that wrote back the whole vector from its
    // start would put them back to 1.
    box->SetLocalScale({3.f, box->localScale().y, 2.f});
    Seconds(0.25f);
    EXPECT_VEC3_NEAR(box->localScale(), Vec3(3.f, 0.5f, 2.f), kTol);
}

TEST_F(Tweens, ScaleTweensEveryAxis) {
    Tween::Scale(*box, {2.f, 3.f, 4.f}, 0.5f);
    Seconds(0.5f);
    EXPECT_VEC3_NEAR(box->localScale(), Vec3(2.f, 3.f, 4.f), kTol);
}

// Each direction counts as one loop, so two loops of 0.75 s take 1.5 s, and OnComplete waits for
// the second to end. InOutSine is symmetric, which puts the box at 0.5 in the middle of both runs.
TEST_F(Tweens, YoyoLoopsGoThereAndComeBack) {
    box->SetLocalPosition({0.f, 1.f, 0.f});
    int completed = 0;
    Tween::LocalMove(*box, {0.f, 0.f, 0.f}, 0.75f)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Seconds(0.375f);
    EXPECT_NEAR(box->localPosition().y, 0.5f, kTol);
    Seconds(0.375f);
    EXPECT_NEAR(box->localPosition().y, 0.f, kTol);
    Seconds(0.375f);
    EXPECT_NEAR(box->localPosition().y, 0.5f, kTol);
    EXPECT_EQ(completed, 0);
    Seconds(0.375f);
    EXPECT_NEAR(box->localPosition().y, 1.f, kTol);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, YoyoRunsTheEaseBackwardsInTime) {
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Seconds(0.625f);  // a quarter of the way back: where the forward run was at three quarters
    // The way back reads the curve at 0.75, giving 0.75 * 0.75 = 0.5625. Easing the return as a
    // fresh run would give 1 - 0.0625 = 0.9375 instead.
    EXPECT_NEAR(box->localPosition().x, 0.5625f, kTol);
}

TEST_F(Tweens, RestartLoopsBeginAgainFromTheStart) {
    Tween::LocalMove(*box, {2.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).SetLoops(2);
    Seconds(0.75f);
    EXPECT_NEAR(box->localPosition().x, 1.f, kTol);
    Seconds(0.25f);
    // At 0.75 s a yoyo would also stand at 1; the end tells the two loop types apart, since a yoyo
    // would finish at 0.
    EXPECT_NEAR(box->localPosition().x, 2.f, kTol);
    EXPECT_FALSE(Tween::IsTweening(*box));
}

TEST_F(Tweens, EndlessLoopsNeverComplete) {
    int completed = 0;
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Seconds(10.125f);  // 40 whole runs and half of the next, which goes out again
    EXPECT_NEAR(box->localPosition().x, 0.5f, kTol);
    EXPECT_TRUE(Tween::IsTweening(*box));
    EXPECT_EQ(completed, 0);
}

// The end is 1 + 1.3 = 2.3 on z, while the zeros leave x and y at 1. The second loop returns to
// the start and does not add the offset again, so half of it gives 1 + 0.65.
TEST_F(Tweens, RelativeEndIsAddedToTheValueAtTheStart) {
    box->SetLocalScale({1.f, 1.f, 1.f});
    Tween::Scale(*box, {0.f, 0.f, 1.3f}, 0.15f)
        .SetRelative()
        .SetEase(Ease::Flash)
        .SetLoops(2, LoopType::Yoyo);
    Seconds(0.15f);
    EXPECT_VEC3_NEAR(box->localScale(), Vec3(1.f, 1.f, 2.3f), kTol);
    Seconds(0.075f);  // the single flash runs back at a steady speed
    EXPECT_VEC3_NEAR(box->localScale(), Vec3(1.f, 1.f, 1.65f), kTol);
    Seconds(0.075f);
    EXPECT_VEC3_NEAR(box->localScale(), Vec3(1.f, 1.f, 1.f), kTol);
}

TEST_F(Tweens, RelativeTakesTheStartWhenTheTweenFirstSteps) {
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f).SetRelative();
    box->SetLocalPosition({5.f, 0.f, 0.f});  // later in the same frame, before the tween steps
    Seconds(0.5f);
    // The offset is added to 5. A start taken when the tween was created would have ended at 1.
    EXPECT_NEAR(box->localPosition().x, 6.f, kTol);
}

TEST_F(Tweens, TwoRelativeMovesAddUp) {
    Tween::LocalMove(*box, {0.f, 0.f, 2.f}, 1.f).SetRelative().SetEase(Ease::InSine);
    Seconds(1.f);
    Tween::LocalMove(*box, {0.f, 0.f, 2.f}, 1.f).SetRelative().SetEase(Ease::InSine);
    Seconds(0.5f);
    // The second move starts from the 2 left by the first, and InSine at its middle adds about
    // 0.59.
    EXPECT_NEAR(box->localPosition().z, 2.f + 2.f * (1.f - std::cos(3.14159265f / 4.f)), kTol);
    Seconds(0.5f);
    EXPECT_NEAR(box->localPosition().z, 4.f, kTol);
}

TEST_F(Tweens, KillStopsEveryTweenOfTheTargetWhereItStands) {
    Transform& other = Make("Other").transform();
    int completed = 0;
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Tween::ScaleY(*box, 3.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween::LocalMove(other, {1.f, 0.f, 0.f}, 0.5f);
    Seconds(0.25f);
    // The count covers the move and the scale on the box; the tween on the other object is not
    // included and runs on to its end.
    EXPECT_EQ(Tween::Kill(*box), 2);
    // Copies, so that they keep the values at the moment of the kill while the transform lives on
    // for another 0.5 s.
    const Vec3 position = box->localPosition();
    const Vec3 scale = box->localScale();
    EXPECT_NEAR(position.x, 0.5f, kTol);
    Seconds(0.5f);
    EXPECT_VEC3_NEAR(box->localPosition(), position, 1e-6f);
    EXPECT_VEC3_NEAR(box->localScale(), scale, 1e-6f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tween::IsTweening(*box));
    EXPECT_NEAR(other.localPosition().x, 1.f, kTol);
}

TEST_F(Tweens, KillThenStartTurnsFromWhereTheLastOneStopped) {
    Tween::LocalRotate(*box, {0.f, 90.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    Tween::Kill(*box);
    Tween::LocalRotate(*box, {0.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    // The first turn was stopped at 45 degrees, so half of the turn back to 0 leaves 22.5.
    EXPECT_NEAR(box->localEulerAngles().y, 22.5f, 0.05f);
}

TEST_F(Tweens, ADestroyedTargetEndsItsTweensQuietly) {
    LogCapture log;
    int completed = 0;
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f).OnComplete([&] { ++completed; });
    Seconds(0.1f);
    Destroy(&box->gameObject());
    // Long enough to pass the tween's natural end, so a completion callback that outlived its
    // target would show up here.
    Seconds(1.f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(Engine::Get().GetSystem<TweenSystem>().activeCount(), 0);
}

TEST_F(Tweens, TimeScaleZeroHoldsTweensStill) {
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    Time::SetTimeScale(0.f);
    // Frames keep running, but scaled time stands still. The tween keeps its progress and needs
    // just the remaining 0.25 s once the scale is back at 1.
    Seconds(1.f);
    EXPECT_NEAR(box->localPosition().x, 0.5f, kTol);
    EXPECT_TRUE(Tween::IsTweening(*box));
    Time::SetTimeScale(1.f);
    Seconds(0.25f);
    EXPECT_NEAR(box->localPosition().x, 1.f, kTol);
}

// The callback adds a tween while the system is still handling the one that ended. The new one
// must not advance in that same frame, or y would already have left -2.
TEST_F(Tweens, OnCompleteRunsOnceAndMayStartTheNextTween) {
    int completed = 0;
    Tween::Move(*box, {0.f, -2.f, 0.f}, 0.4f).SetEase(Ease::Flash, 1.f).OnComplete([&] {
        ++completed;
        Tween::Move(*box, {0.f, 0.f, 0.f}, 0.4f).SetEase(Ease::Flash, 1.f);
    });
    Seconds(0.4f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(box->position().y, -2.f, kTol);
    Seconds(0.2f);
    // The wider tolerance leaves room for one frame: 2 units over 48 frames is about 0.042 a
    // frame.
    EXPECT_NEAR(box->position().y, -1.f, 0.05f);
    Seconds(2.f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(box->position().y, 0.f, kTol);
}

TEST_F(Tweens, TweensOnOneTargetRunSideBySideAndTheLastStartedWritesLast) {
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Tween::LocalMove(*box, {-1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    Tween::ScaleX(*box, 2.f, 0.5f);
    Seconds(0.5f);
    // Both moves write x here: the first gives 0.5 and the second -1. The one started later wins
    // because it is applied later.
    EXPECT_NEAR(box->localPosition().x, -1.f, kTol);
    EXPECT_NEAR(box->localScale().x, 2.f, kTol);
    Seconds(0.25f);  // only the first move is left; it goes on from its own start
    EXPECT_NEAR(box->localPosition().x, 0.75f, kTol);
}

// With a duration of 0 there is no progress to divide out, so the first step has to go straight to
// the end and complete.
TEST_F(Tweens, AZeroLengthTweenJumpsToItsEndAtTheFirstStep) {
    int completed = 0;
    Tween::LocalMove(*box, {3.f, 0.f, 0.f}, 0.f).OnComplete([&] { ++completed; });
    Step();
    EXPECT_NEAR(box->localPosition().x, 3.f, kTol);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, AHandleOfAnEndedTweenDoesNothing) {
    TweenHandle handle = Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.1f);
    EXPECT_TRUE(handle.active());
    Seconds(0.2f);
    EXPECT_FALSE(handle.active());
    Tween::LocalMove(*box, {2.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear);  // reuses the slot
    // None of these calls may reach the new tween, although it sits in the slot the handle once
    // referred to. If Kill did, the box would stay at 0.
    handle.SetEase(Ease::OutBack).SetLoops(-1).Kill();
    Seconds(0.5f);
    EXPECT_NEAR(box->localPosition().x, 2.f, kTol);
    EXPECT_FALSE(Tween::IsTweening(*box));
}

TEST_F(Tweens, KillingOneHandleLeavesTheOthers) {
    TweenHandle move = Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f);
    Tween::ScaleZ(*box, 2.f, 0.5f);
    Seconds(0.1f);
    move.Kill();
    Seconds(0.5f);
    // After 0.1 s OutQuad stands at 1 - 0.8 * 0.8 = 0.36, and the move stays there while the scale
    // finishes.
    EXPECT_LT(box->localPosition().x, 0.5f);
    EXPECT_NEAR(box->localScale().z, 2.f, kTol);
}

TEST_F(Tweens, ValueTweenFeedsItsCallbackAndEndsWithItsOwner) {
    float seen = -1.f;
    Tween::Value(*box, 10.f, 20.f, 0.5f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(seen, 15.f, kTol);
    Destroy(&box->gameObject());
    Seconds(0.25f);
    // Without the stop the callback would have reached 20 by now. The box serves only as owner
    // here; the tween changes nothing on it.
    EXPECT_NEAR(seen, 15.f, kTol);
}

TEST_F(Tweens, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.1f).OnComplete([] {
        throw std::runtime_error("door jammed");
    });
    Transform& other = Make("Other").transform();
    // Started after the throwing tween and due to end in the same frame, so an exception that
    // escaped the callback could keep it from finishing.
    Tween::LocalMove(other, {1.f, 0.f, 0.f}, 0.1f);
    Seconds(0.2f);
    EXPECT_TRUE(log.Contains("door jammed"));
    EXPECT_NEAR(other.localPosition().x, 1.f, kTol);
}

TEST_F(Tweens, ATweenOnADestroyedObjectIsNeverStarted) {
    Destroy(&box->gameObject());
    // No frame runs between Destroy and this call, so the refusal has to hold from the moment the
    // object is destroyed.
    TweenHandle handle = Tween::LocalMove(*box, {1.f, 0.f, 0.f}, 0.5f);
    EXPECT_FALSE(handle.active());
}

TEST_F(Tweens, ATransformTweenOnSomethingElseIsRefused) {
    LogCapture log;
    // Goes past the Tween functions, which take a Transform, and hands the system a GameObject for
    // a transform property. The system has to check the target itself and name it in the error.
    TweenHandle handle = Engine::Get().GetSystem<TweenSystem>().Start(
        TweenProperty::LocalPosition, box->gameObject(), Vec3(1.f), 0.5f);
    EXPECT_FALSE(handle.active());
    EXPECT_TRUE(log.Contains("Tween: Box is not a transform"));
}

}  // namespace
