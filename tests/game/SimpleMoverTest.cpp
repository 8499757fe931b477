/*
 * Checks walking, jumping, footsteps and mouse look by feeding in scripted input and reading back
 * positions, component fields and the sounds recorded by the null audio backend. The fixtures
 * build their objects by hand and step them before a test body begins, so the components have
 * already run when the first input arrives. Recorded sounds pile up until cleared, so a test that
 * counts them clears them first. The expected numbers assume frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Cursor.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/MouseComponent.h"
#include "game/player/PlayerMovement.h"

using namespace engine;
using namespace game_testing;

// A floor on a ground layer and a walker with the simple mover, its ground probe at the feet.
class SimpleMover : public GameTest {
protected:
    static constexpr int kGround = 3;
    void SetUp() override {
        GameTest::SetUp();
        Audio::Init(false);
        GameObject& floor = Make("Floor");
        floor.SetLayer(kGround);
        // A box one unit high centred at -0.5 has its top at y = 0. The capsule's centre is half
        // its height above the walker's origin, so its lower end sits at the origin, 0.05 above
        // the floor.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<BoxCollider>().size = {200.f, 1.f, 200.f};
        GameObject& body = Make("Walker");
        body.transform().SetPosition({0.f, 0.05f, 0.f});
        controller = &body.AddComponent<CharacterController>();
        controller->height = 1.8f;
        controller->radius = 0.4f;
        controller->center = {0.f, 0.9f, 0.f};
        body.AddComponent<AudioSource>();
        GameObject& feet = Make("GroundCheck");
        feet.transform().SetParent(&body.transform(), false);
        mover = &body.AddComponent<PlayerMovement>();
        mover->controller = controller;
        mover->groundCheck = &feet.transform();
        mover->groundMask = LayerMask::Of(kGround);
        mover->footStepDelay = 0.25f;
        mover->footStepSound = engine::testing::AsAsset(engine::testing::LevelClip(0.1f));
        // Lets the walker drop the last 0.05 and the ground probe find the floor; the first test
        // asserts this before it moves.
        Step(10);
    }
    void TearDown() override {
        ScriptedInput::ReleaseAll();
        GameTest::TearDown();
    }
    int Steps() const {
        int n = 0;
        for (const PlayRecord& p : Audio::Get().nullBackend()->plays()) n += p.oneShot;
        return n;
    }
    // Clears the velocity too, so that speed from an earlier fall or jump does not carry into the
    // next measurement.
    void Lift(float y) {
        controller->transform().SetPosition({0.f, y, 0.f});
        mover->velocity = Vec3(0.f);
    }
    Vec3 At() const { return controller->transform().position(); }
    CharacterController* controller = nullptr;
    PlayerMovement* mover = nullptr;
};

TEST_F(SimpleMover, FullDiagonalInputIsRootTwoFaster) {
    ASSERT_TRUE(mover->isGrounded);
    ScriptedInput::SetAxis("Horizontal", 1.f);
    ScriptedInput::SetAxis("Vertical", 1.f);
    Vec3 from = At();
    Run(1.f);
    Vec3 moved = At() - from;
    // The axes add up without being normalised: 8 units a second on each gives 8 * 1.414, about
    // 11.3, along the diagonal.
    EXPECT_NEAR(glm::length(Vec2(moved.x, moved.z)), 8.f * std::sqrt(2.f), 0.15f);
}

TEST_F(SimpleMover, StepsInTheAirOnlyForTheSideAndBackKeys) {
    struct Case {
        int key;
        bool steps;
    };
    for (Case c : {Case{97, true}, Case{115, true}, Case{100, true}, Case{119, false}}) {
        // Lifted again for each case: one second of falling covers about 5 units, so from 200 the
        // walker cannot reach the floor and sound ordinary steps.
        Lift(200.f);
        Audio::Get().nullBackend()->ClearPlays();
        ScriptedInput::HoldKey(c.key, true);
        Run(1.f);
        ScriptedInput::HoldKey(c.key, false);
        EXPECT_FALSE(mover->isGrounded);
        if (c.steps)
            EXPECT_EQ(Steps(), 4) << "key " << c.key << ": one at once, then every 0.25 s";
        else
            EXPECT_EQ(Steps(), 0) << "key " << c.key;
    }
}

TEST_F(SimpleMover, NoStepDelaySoundsEveryFrameAndTheCountdownHoldsWithoutKeys) {
    mover->footStepDelay = 0.f;
    Audio::Get().nullBackend()->ClearPlays();
    ScriptedInput::HoldKey(119, true);
    Step(10);
    EXPECT_EQ(Steps(), 10);
    ScriptedInput::HoldKey(119, false);
    mover->footStepDelay = 1.f;
    // Thirty frames last 0.5 s, just enough to use up this countdown if it ran without a key.
    mover->nextFootstep = 0.5f;
    Step(30);
    EXPECT_FLOAT_EQ(mover->nextFootstep, 0.5f);
}

TEST_F(SimpleMover, JumpsOnlyFromTheGroundAndFallsUnderGravity) {
    ScriptedInput::PressKey(32);
    Step(2);
    // The take-off speed comes from v * v = 2 * g * h with h = 3, about 7.67, less one frame of
    // gravity (0.16). The tolerance of 0.2 leaves room for one frame more or less.
    EXPECT_NEAR(mover->velocity.y, std::sqrt(3.f * 2.f * 9.81f) - 9.81f / 60.f, 0.2f);
    Lift(100.f);
    Step(30);
    float falling = mover->velocity.y;
    ScriptedInput::PressKey(32);
    Step(2);
    EXPECT_NEAR(mover->velocity.y, falling - 2.f * 9.81f / 60.f, 1e-3f) << "airborne: no jump";
}

TEST_F(SimpleMover, AnUpwardGravityJumpsNowhereInsteadOfBreakingTheMotion) {
    mover->gravity = 0.f;
    mover->velocity = Vec3(0.f);
    ScriptedInput::PressKey(32);
    Step(2);
    EXPECT_FALSE(std::isnan(mover->velocity.y));
    EXPECT_FALSE(std::isnan(At().y));
}

class MouseLook : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        body = &Make("Body");
        GameObject& head = Make("Head");
        head.transform().SetParent(&body->transform(), false);
        look = &head.AddComponent<MouseComponent>();
        look->playerBody = &body->transform();
        // The cursor lock is checked with no further step, so it has to happen within this frame.
        Step();
    }
    GameObject* body = nullptr;
    MouseComponent* look = nullptr;
};

TEST_F(MouseLook, LocksTheCursorPitchesWithinNinetyAndYawsTheBody) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    struct Case {
        Vec2 look;    // axis units this frame
        float pitch;  // xRotation after the frame
    };
    // 100 degrees per second per unit, over 1/60 s: 0.6 units turn 1 degree.
    for (Case c : {Case{{0.f, 6.f}, -10.f}, Case{{0.f, -600.f}, 90.f}, Case{{0.f, -60.f}, 90.f},
                   Case{{0.f, 1200.f}, -90.f}, Case{{0.f, 6.f}, -90.f}}) {
        // The cases run on one component and build on each other: 6 units give -10, then -600
        // would add 1000 degrees and stops at 90. The smaller moves after each limit show that it
        // holds when pushed further the same way.
        ScriptedInput::AddLook(c.look.x, c.look.y);
        Step();
        EXPECT_NEAR(look->xRotation, c.pitch, 1e-3f);
    }
    EXPECT_NEAR(
        math::Angle(look->transform().localRotation(), math::AngleAxis(-90.f, math::Right())), 0.f,
        0.05f);
    // Sideways look goes to the body, not the head: 18 / 0.6 = 30 degrees.
    ScriptedInput::AddLook(18.f, 0.f);
    Step();
    EXPECT_NEAR(math::ToEuler(body->transform().rotation()).y, 30.f, 1e-2f);
}

TEST_F(MouseLook, StandsStillAtTimeScaleZero) {
    Time::SetTimeScale(0.f);
    ScriptedInput::AddLook(30.f, 30.f);
    Step();
    EXPECT_EQ(look->xRotation, 0.f);
    EXPECT_NEAR(math::Angle(body->transform().rotation(), math::Identity()), 0.f, 1e-4f);
}
