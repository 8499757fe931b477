/*
 * Checks the named axes by feeding keys, analog values and mouse motion through ScriptedInput and
 * InputEvents, running frames and reading Input. Whatever is fed before a Step counts in that
 * frame, and the result stays readable until the next one. Key axes keep a smoothed value that
 * ramps from frame to frame, whereas mouse and wheel start from zero each frame.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
using namespace engine::testing;

class Axes : public InputTest {};

// At 60 frames a second a held key moves the smoothed axis by 3/60 = 0.05 a frame.
TEST_F(Axes, HeldKeysRampTheSmoothedAxisAndTheRawAxisJumps) {
    struct Row {
        const char* what;
        KeyCode key;
        bool held;
        int frames;
        float smoothed;
        float raw;
    };
    // The rows build on each other, so their order matters. D reaches 10 * 0.05 = 0.5, is capped
    // at 1 and falls to 1 - 4 * 0.05 = 0.8. Pressing A then drops it to 0 at once, and the same
    // frame moves it to -0.05.
    const Row rows[] = {
        {"one frame of D", KeyCode::D, true, 1, 0.05f, 1.f},
        {"ten frames of D", KeyCode::D, true, 9, 0.5f, 1.f},
        {"capped at one", KeyCode::D, true, 20, 1.f, 1.f},
        {"released, falls back", KeyCode::D, false, 4, 0.8f, 0.f},
        {"A reverses: straight to 0 first", KeyCode::A, true, 1, -0.05f, -1.f},
        {"A held on", KeyCode::A, true, 9, -0.5f, -1.f},
        {"A released, back to 0", KeyCode::A, false, 30, 0.f, 0.f},
    };
    for (const Row& row : rows) {
        ScriptedInput::HoldKey(row.key, row.held);
        // ReadInFrame runs the last frame of the row itself, so a row of one frame steps zero
        // here.
        Step(row.frames - 1);
        auto [smoothed, raw] = ReadInFrame([] {
            return std::pair{Input::GetAxis("Horizontal"), Input::GetAxisRaw("Horizontal")};
        });
        EXPECT_NEAR(smoothed, row.smoothed, 1e-4f) << row.what;
        EXPECT_FLOAT_EQ(raw, row.raw) << row.what;
    }
}

TEST_F(Axes, ArrowsDriveTheSameAxesAndOppositeKeysCancel) {
    ScriptedInput::HoldKey(KeyCode::UpArrow, true);
    Step(30);
    // Thirty frames would give 1.5, so the axis has been at its cap for a while. The opposite key
    // then has to bring it down again, which takes 20 of the next 30 frames.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    ScriptedInput::HoldKey(KeyCode::S, true);
    Step(30);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(Axes, AnalogValuesPassThroughUnsmoothedAndTheLargerMagnitudeWins) {
    ScriptedInput::SetAxis("Horizontal", 0.3f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.3f);

    ScriptedInput::HoldKey(KeyCode::A, true);
    Step();  // key ramp -0.05 is smaller than the stick
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    // The raw key value is -1 at once and outweighs 0.3 in the very frame where the ramp still
    // loses.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
    Step(9);  // ramp -0.5 now outweighs it
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4f);

    ScriptedInput::SetAxis("Horizontal", 2.f);  // analog input is clamped to the axis range
    ScriptedInput::HoldKey(KeyCode::A, false);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
}

TEST_F(Axes, MouseMotionIsThisFramesDeltaTimesTheSensitivityWithYUp) {
    InputEvents::MouseMove(10.f, 4.f);  // window y grows downward
    InputEvents::MouseMove(5.f, 0.f);
    auto [x, y] = ReadInFrame([] {
        return std::pair{Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    });
    // Both moves add up: (10 + 5) * 0.1 = 1.5. Y is flipped, so 4 downward becomes -0.4.
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.5f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);

    Input::SetMouseSensitivity(0.5f);
    InputEvents::MouseMove(2.f, -2.f);
    Step();
    // At sensitivity 0.5 the moves give 2 * 0.5 = 1 and, flipped, 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.f);
}

TEST_F(Axes, ScriptedLookAddsToThePlatformsAndLastsOneFrame) {
    ScriptedInput::AddLook(2.f, -1.f);
    InputEvents::MouseMove(10.f, 0.f);
    Step();
    // Scripted look is already in axis units: 2 is added as it is to 10 * 0.1, and its y is not
    // flipped.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.f);
}

TEST_F(Axes, ScrollIsThisFramesValueWithATenthPerWheelNotch) {
    InputEvents::Scroll(2.f);
    ScriptedInput::Scroll(0.5f);
    Step();
    // Two wheel notches give 0.2, and the scripted 0.5 is added unscaled.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.7f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.7f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.f);
}

TEST_F(Axes, KeysRampAtTimeScaleZero) {
    Time::SetTimeScale(0.f);
    ScriptedInput::HoldKey(KeyCode::W, true);
    Step(10);
    // The ramp runs on unscaled time, so ten frames still give 0.5 while the game stands still.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
}

TEST_F(Axes, UnknownAxesReadZeroAndAreReportedOnce) {
    LogCapture log;
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Strafe"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Strafe"), 0.f);
    EXPECT_FALSE(ScriptedInput::SetAxis("Strafe", 1.f));
    // Two reads and one rejected SetAxis share a single report.
    EXPECT_EQ(log.Count("no axis named 'Strafe'"), 1);
}
