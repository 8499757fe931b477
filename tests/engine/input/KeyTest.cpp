/*
 * Checks the held, down and up states of keys, mouse buttons and named buttons, fed by scripted
 * input and by platform events. Events gather between frames and take effect together when the
 * next frame starts, so the states stay fixed during a frame. Most tests look from inside a
 * component's Update, as game code would.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
using namespace engine::testing;

class Keys : public InputTest {
protected:
    // Order is held, down, up. The defaulted comparison lets a test check all three at once.
    struct KeyState {
        bool held = false, down = false, up = false;
        bool operator==(const KeyState&) const = default;
    };
    // Each call runs one frame, so consecutive reads show consecutive frames. It takes the plain
    // number to cover the integer form of the Input calls.
    KeyState Read(int code) {
        return ReadInFrame([code] {
            return KeyState{Input::GetKey(code), Input::GetKeyDown(code), Input::GetKeyUp(code)};
        });
    }
};

TEST_F(Keys, AHeldKeyIsDownOnlyInItsFirstFrameAndUpInTheFrameAfterRelease) {
    ScriptedInput::HoldKey(KeyCode::LeftShift, true);
    EXPECT_EQ(Read(304), (KeyState{true, true, false}));
    EXPECT_EQ(Read(304), (KeyState{true, false, false}));
    ScriptedInput::HoldKey(KeyCode::LeftShift, false);
    EXPECT_EQ(Read(304), (KeyState{false, false, true}));
    EXPECT_EQ(Read(304), (KeyState{false, false, false}));
}

TEST_F(Keys, APressIsHeldAndDownForExactlyOneFrame) {
    ScriptedInput::PressKey(KeyCode::C);
    EXPECT_EQ(Read(99), (KeyState{true, true, false}));
    // No release was sent: a press ends by itself after one frame and then reports up like any
    // other key.
    EXPECT_EQ(Read(99), (KeyState{false, false, true}));
}

TEST_F(Keys, EveryComponentUpdateSeesThePressInTheSameFrameOnly) {
    int seenByFirst = 0, seenBySecond = 0;
    auto& first = Make("First").AddComponent<UpdateReader>();
    auto& second = Make("Second").AddComponent<UpdateReader>();
    first.onUpdate = [&] { seenByFirst += Input::GetKeyDown(102); };
    second.onUpdate = [&] {
        // The bool counts as 0 or 1, so the sum is the number of frames in which the press was
        // seen.
        seenBySecond += Input::GetKeyDown(102);
        // A press presented during the frame waits for the next one.
        if (Time::frameCount() == 1) ScriptedInput::PressKey(KeyCode::F);
    };
    Step();
    // The press was made during this frame, so neither reader may see it yet, whichever of them
    // updates first.
    EXPECT_EQ(seenByFirst + seenBySecond, 0);
    Step();
    EXPECT_EQ(seenByFirst, 1);
    EXPECT_EQ(seenBySecond, 1);
    Step(3);
    EXPECT_EQ(seenByFirst, 1);
    EXPECT_EQ(seenBySecond, 1);
}

TEST_F(Keys, APlatformTapBetweenTwoFramesIsStillSeen) {
    InputEvents::KeyDown(KeyCode::E);
    InputEvents::KeyUp(KeyCode::E);
    // Down and up both arrived before the frame, yet the key counts as held for all of it, and the
    // release is put off to the next.
    EXPECT_EQ(Read(101), (KeyState{true, true, false}));
    EXPECT_EQ(Read(101), (KeyState{false, false, true}));
}

TEST_F(Keys, KeyRepeatsDoNotPressAgain) {
    InputEvents::KeyDown(KeyCode::Space);
    Step();
    // A second KeyDown without a KeyUp between them is what a key repeat looks like. It must not
    // set down again.
    InputEvents::KeyDown(KeyCode::Space);
    EXPECT_EQ(Read(32), (KeyState{true, false, false}));
}

TEST_F(Keys, SourcesAreMergedAndOneSourcesReleaseDoesNotReleaseAnothers) {
    InputEvents::KeyDown(KeyCode::W);
    ScriptedInput::HoldKey(KeyCode::W, true);
    Step();
    ScriptedInput::HoldKey(KeyCode::W, false);
    // The platform still holds W, so letting go of the scripted hold changes nothing. Up is
    // reported only once the last source has released.
    EXPECT_EQ(Read(119), (KeyState{true, false, false}));
    InputEvents::KeyUp(KeyCode::W);
    EXPECT_EQ(Read(119), (KeyState{false, false, true}));
}

TEST_F(Keys, JumpIsTheSpaceBar) {
    ScriptedInput::PressKey(KeyCode::Space);
    auto [down, held] = ReadInFrame([] {
        return std::pair{Input::GetButtonDown("Jump"), Input::GetButton("Jump")};
    });
    EXPECT_TRUE(down);
    EXPECT_TRUE(held);
    Step();
    // The states can also be read between frames, where they still show the frame just run.
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(Keys, MouseButtonsHaveHeldDownAndUpLikeKeys) {
    InputEvents::MouseButton(1, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    InputEvents::MouseButton(1, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    // The platform has released the button by now, so this press alone makes it go down, and it
    // ends after one frame.
    ScriptedInput::PressMouse(1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(Keys, CodesThatAreNotKeysReadFalseAndAreReportedOnce) {
    LogCapture log;
    ScriptedInput::HoldKey(5000, true);
    Step();
    EXPECT_FALSE(Input::GetKey(5000));
    EXPECT_FALSE(Input::GetMouseButton(9));
    EXPECT_FALSE(Input::GetMouseButton(9));
    // The hold and the read both use 5000, and button 9 is read twice, but each bad code is
    // reported once.
    EXPECT_EQ(log.Count("5000 is not a key code"), 1);
    EXPECT_EQ(log.Count("9 is not a mouse button"), 1);
}

TEST_F(Keys, TheKeyCodeTableHoldsTheNumbersGameCodeUses) {
    // Game code passes these numbers directly, so changing an enumerator's value would break it
    // without a compile error. Letters use their lower-case ASCII codes, such as 97 for A.
    const std::pair<KeyCode, int> rows[] = {
        {KeyCode::LeftShift, 304}, {KeyCode::Space, 32},      {KeyCode::C, 99},
        {KeyCode::E, 101},         {KeyCode::F, 102},         {KeyCode::A, 97},
        {KeyCode::S, 115},         {KeyCode::D, 100},         {KeyCode::W, 119},
        {KeyCode::UpArrow, 273},   {KeyCode::LeftArrow, 276}, {KeyCode::Escape, 27},
        {KeyCode::Return, 13},     {KeyCode::Tab, 9},         {KeyCode::Alpha0, '0'},
    };
    for (auto [code, number] : rows) EXPECT_EQ(ToInt(code), number);
}
