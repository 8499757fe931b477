/*
 * Checks the first-person mover in the shipped level: looking, moving and the stamina cost of
 * sprinting. Look tests write PlayerInputs::look directly, while movement and sprint go through
 * scripted keys. The mover reads both each frame, and the tests compare its rotation, position and
 * stamina before and after a known number of frames.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/input/ScriptedInput.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerInputs.h"
#include "game/player/PlayerStats.h"

using namespace engine;
using namespace game_testing;

class Mover : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        mover = &Get<FirstPersonController>("Player");
        input = &Get<PlayerInputs>("Player");
        stats = &Get<PlayerStats>("Player");
    }
    FirstPersonController* mover = nullptr;
    PlayerInputs* input = nullptr;
    PlayerStats* stats = nullptr;
};

TEST_F(Mover, LookBelowTheThresholdTurnsNothingAndPitchStopsAtTheClamp) {
    // Without this, cursor input could overwrite the look value between frames.
    input->cursorInputForLook = false;  // keep the look value we set
    Quat yaw = mover->transform().rotation();
    input->look = Vec2(0.05f, 0.05f);
    Step(5);
    EXPECT_LT(math::Angle(yaw, mover->transform().rotation()), 1e-3f);
    EXPECT_FLOAT_EQ(mover->_cameraTargetPitch, 0.f);
    // Enough to pass the limit within three frames; the pitch must stop at exactly 90.
    input->look = Vec2(0.f, 50.f);
    Step(3);
    EXPECT_FLOAT_EQ(mover->_cameraTargetPitch, 90.f);
    input->look = Vec2(10.f, 0.f);
    Step();
    // One unit of look turns the player by one degree in a frame.
    EXPECT_NEAR(math::Angle(yaw, mover->transform().rotation()), 10.f, 0.01f);
}

TEST_F(Mover, TheViewTurnsAtTimeScaleZeroWhileNothingElseMoves) {
    input->cursorInputForLook = false;
    Vec3 at = mover->transform().position();
    Time::SetTimeScale(0.f);
    ScriptedInput::HoldKey(119, true);
    input->look = Vec2(5.f, 0.f);
    Quat yaw = mover->transform().rotation();
    Step(10);
    // Ten frames of 5 degrees each, not scaled by the stopped game time.
    EXPECT_NEAR(math::Angle(yaw, mover->transform().rotation()), 50.f, 0.1f);
    EXPECT_VEC3_NEAR(mover->transform().position(), at, 1e-5);
}

// Stamina goes 10, 5, 7 and back to 10: a second of sprinting costs 5 and a second without it
// returns 2.
TEST_F(Mover, SprintDrainsFiveASecondOnlyWhileMovingAndRegainsTwo) {
    ScriptedInput::HoldKey(304, true);
    Run(1.f);  // sprint held without moving: unchanged
    EXPECT_FLOAT_EQ(stats->currentStamina, 10.f);
    ScriptedInput::HoldKey(119, true);
    Run(1.f);
    EXPECT_NEAR(stats->currentStamina, 5.f, 0.1f);
    ScriptedInput::HoldKey(304, false);
    Run(1.f);
    EXPECT_NEAR(stats->currentStamina, 7.f, 0.1f);
    // 7 + 3 * 2 would be 13, so the cap of 10 is reached.
    Run(3.f);
    EXPECT_FLOAT_EQ(stats->currentStamina, 10.f);  // capped
    EXPECT_EQ(stats->StaminaIndicator->text, "10");
}
