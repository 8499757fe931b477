/*
 * Drives on-screen touch controls with scripted pointers and checks what game code then reads from
 * Input as keys, mouse buttons and axes. Pointer calls take effect at the next Step, so the checks
 * go in the order pointer call, Step, read. Held keys and stick axes last while the finger stays
 * down, whereas presses and drag deltas last one frame. A finger belongs to the control it went
 * down on until it is lifted. Unless a test resizes the screen, one canvas unit is one pixel on a
 * 1920x1080 screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/TouchHoldButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/TouchLookPad.h"
#include "engine/ui/TouchTapButton.h"
#include "engine/ui/TouchZoom.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The first five codes are the ones bound by the button rows below; no row binds the other four,
// so a control presenting one of them shows up as an extra entry. Results are collected in this
// order.
const int kWatchedKeys[] = {304, 32, 101, 99, 102, 97, 115, 100, 119};

// Everything a control could present, read after a frame.
struct Presented {
    std::vector<int> held, down;
    std::vector<int> mouseHeld, mouseDown;
    bool jumpDown = false;
    bool axesAtRest = true;
};

// Reads Input as the latest Step left it. Axes are compared with exactly zero, so even a tiny
// leftover value counts as movement.
Presented ReadPresented() {
    Presented p;
    for (int code : kWatchedKeys) {
        if (Input::GetKey(code)) p.held.push_back(code);
        if (Input::GetKeyDown(code)) p.down.push_back(code);
    }
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButton(b)) p.mouseHeld.push_back(b);
        if (Input::GetMouseButtonDown(b)) p.mouseDown.push_back(b);
    }
    p.jumpDown = Input::GetButtonDown("Jump");
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        if (Input::GetAxisRaw(axis) != 0.f) p.axesAtRest = false;
    return p;
}

}  // namespace

class TouchControls : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas("HudCanvas");
    }
    // A control's object: an image at the centre of the screen.
    GameObject& MakeControl(const std::string& name, Vec2 size = Vec2(200.f)) {
        GameObject& o = MakeElement(name, canvas->gameObject(), {.size = size});
        o.AddComponent<Image>();
        return o;
    }
    // Set again by SetUp for each test, as gtest builds a new fixture object every time.
    Canvas* canvas = nullptr;
};

TEST_F(TouchControls, EachButtonPresentsExactlyItsKeyOrMouseButton) {
    struct Row {
        const char* what;
        // A function, because each row adds its own component type and sets a different field on
        // it.
        std::function<void(GameObject&)> add;
        // Left empty for controls that only tap; the test then expects the key held for the press
        // frame alone.
        std::vector<int> heldWhilePressed;
        std::vector<int> downOnPress;
        std::vector<int> mouseDownOnPress;
        // Whether the press also shows as the "Jump" button, which here comes with code 32 alone.
        bool jump;
    };
    // Each row goes through press, a second frame with the finger resting, and release. That
    // separates a hold, which stays in held on the second frame, from a tap, which is gone by
    // then. The down lists must be empty on the second frame for both kinds.
    const Row rows[] = {
        {"sprint",
         [](GameObject& o) { o.AddComponent<TouchHoldButton>().keyCode = 304; },
         {304},
         {304},
         {},
         false},
        {"jump",
         [](GameObject& o) { o.AddComponent<TouchHoldButton>().keyCode = 32; },
         {32},
         {32},
         {},
         true},
        {"grab",
         [](GameObject& o) { o.AddComponent<TouchHoldButton>().keyCode = 101; },
         {101},
         {101},
         {},
         false},
        {"crouch",
         [](GameObject& o) { o.AddComponent<TouchTapButton>().keyCode = 99; },
         {},
         {99},
         {},
         false},
        {"interact",
         [](GameObject& o) { o.AddComponent<TouchTapButton>().keyCode = 102; },
         {},
         {102},
         {},
         false},
        {"throw",
         [](GameObject& o) { o.AddComponent<TouchTapButton>().mouseButton = 1; },
         {},
         {},
         {1},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject& control = MakeControl(row.what);
        row.add(control);
        ScriptedInput::PointerDown(0, Centre());
        Step();
        Presented pressed = ReadPresented();
        // A tap presents its key as held in the frame it is pressed; a hold keeps it held.
        std::vector<int> heldNow =
            row.heldWhilePressed.empty() ? row.downOnPress : row.heldWhilePressed;
        EXPECT_EQ(pressed.held, heldNow);
        EXPECT_EQ(pressed.down, row.downOnPress);
        EXPECT_EQ(pressed.mouseDown, row.mouseDownOnPress);
        EXPECT_EQ(pressed.jumpDown, row.jump);
        EXPECT_TRUE(pressed.axesAtRest);

        Step();
        Presented still = ReadPresented();
        EXPECT_EQ(still.held, row.heldWhilePressed);
        EXPECT_TRUE(still.down.empty());
        EXPECT_TRUE(still.mouseDown.empty());

        ScriptedInput::PointerUp(0, Centre(Vec2(500.f, 0.f)));  // lifted elsewhere: still let go
        Step();
        EXPECT_TRUE(ReadPresented().held.empty());
        // The next row puts its control in the same place and presses it with the same finger, so
        // the old one is removed and given a frame to go first.
        Destroy(&control);
        Step();
    }
}

TEST_F(TouchControls, AHoldButtonSwitchedOffWhileHeldLetsGo) {
    GameObject& controls =
        MakeElement("PlayerControls", canvas->gameObject(), {.size = {1920.f, 1080.f}});
    GameObject& sprint = MakeElement("Sprint", controls, {.size = {200.f, 200.f}});
    sprint.AddComponent<Image>();
    sprint.AddComponent<TouchHoldButton>().keyCode = 304;
    ScriptedInput::PointerDown(0, Centre());
    Step();
    EXPECT_TRUE(Input::GetKey(304));
    // Switching off the parent takes the button with it while the finger is still down. The key
    // must be let go with a proper key-up, or game code would go on seeing it held.
    controls.SetActive(false);
    Step();
    EXPECT_FALSE(Input::GetKey(304));
    EXPECT_TRUE(Input::GetKeyUp(304));
    // The button comes back with the old finger only now lifting; that must not press the key
    // again.
    controls.SetActive(true);
    ScriptedInput::PointerUp(0, Centre());
    Step();
    EXPECT_FALSE(Input::GetKey(304));
}

TEST_F(TouchControls, TheJoystickPresentsItsOffsetOverTheRadius) {
    GameObject& stickObject = MakeControl("Stick", Vec2(300.f));
    GameObject& knob = MakeElement("Knob", stickObject, {.size = {80.f, 80.f}});
    TouchJoystick& stick = stickObject.AddComponent<TouchJoystick>();
    stick.radius = 100.f;
    // The stick moves this rect to follow the finger, so the knob's anchored position can be
    // checked as well as the axes.
    stick.handle = knob.GetComponent<RectTransform>();

    struct Row {
        const char* what;
        Vec2 finger;  // from the stick's centre, screen pixels
        float horizontal, vertical;
    };
    // Offsets are divided by the radius of 100: (-30, 40) reads -0.3 and 0.4. Longer offsets keep
    // their direction but are cut to length 1, so (300, 300) reads about 0.707 on both axes, not 1
    // and 1.
    const Row rows[] = {
        {"half right", {50.f, 0.f}, 0.5f, 0.f},
        {"up and left", {-30.f, 40.f}, -0.3f, 0.4f},
        {"beyond the radius is capped", {0.f, -300.f}, 0.f, -1.f},
        {"diagonal beyond", {300.f, 300.f}, std::sqrt(0.5f), std::sqrt(0.5f)},
    };
    ScriptedInput::PointerDown(4, Centre());
    for (const Row& row : rows) {
        ScriptedInput::PointerMove(4, Centre(row.finger));
        Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), row.horizontal, 1e-4f) << row.what;
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), row.vertical, 1e-4f) << row.what;
        // The stick feeds the axes directly and must not do so by pressing movement keys.
        EXPECT_FALSE(Input::GetKey(KeyCode::W)) << row.what;
    }
    // Still at the last row's finger position: the knob stops at the radius, about 70.7 units
    // along each axis, though the finger is 300 away.
    EXPECT_NEAR(knob.GetComponent<RectTransform>()->anchoredPosition.x, 100.f * std::sqrt(0.5f),
                1e-3f);
    ScriptedInput::PointerUp(4, Centre(Vec2(300.f, 300.f)));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(knob.GetComponent<RectTransform>()->anchoredPosition.x, 0.f);
}

TEST_F(TouchControls, TheJoystickRadiusIsInCanvasUnitsOnEveryScreen) {
    Screen::SetSize(960, 540);  // half the reference: 100 units are 50 pixels
    GameObject& stickObject = MakeControl("Stick", Vec2(300.f));
    stickObject.AddComponent<TouchJoystick>().radius = 100.f;
    Vec2 centre(480.f, 270.f);
    ScriptedInput::PointerDown(0, centre);
    ScriptedInput::PointerMove(0, centre + Vec2(25.f, 0.f));
    Step();
    // 25 pixels out of a radius that covers 50 pixels here; without the canvas scale this would
    // read 0.25.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(TouchControls, TheDeadZoneReadsZeroAndRescalesTheRest) {
    GameObject& stickObject = MakeControl("Stick", Vec2(300.f));
    TouchJoystick& stick = stickObject.AddComponent<TouchJoystick>();
    stick.deadZone = 0.2f;
    // The expected values go with a default radius of 100, so this offset is 0.1, inside the dead
    // zone of 0.2.
    ScriptedInput::PointerDown(0, Centre(Vec2(10.f, 0.f)));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    ScriptedInput::PointerMove(0, Centre(Vec2(60.f, 0.f)));
    Step();
    // What lies past the dead zone is stretched back over the full range: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5. The axis so starts from zero at the zone's edge and still reaches 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(TouchControls, TheLookPadTurnsDragsIntoOneFramesLookDelta) {
    GameObject& pad = MakeControl("LookPad", Vec2(800.f));
    pad.AddComponent<TouchLookPad>().sensitivity = 0.1f;
    ScriptedInput::PointerDown(2, Centre());
    Step();
    // Going down sets the starting point for the drag and is no movement itself.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
    ScriptedInput::PointerMove(2, Centre(Vec2(30.f, 10.f)));
    ScriptedInput::PointerMove(2, Centre(Vec2(50.f, -10.f)));
    Step();
    // Both moves fall in one frame and add up to (50, -10) from the press point, times 0.1.
    // Keeping just the last move would give 2 and -2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 5.f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.f, 1e-4f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
    // The finger keeps dragging after leaving the pad: it was captured on the way down.
    ScriptedInput::PointerMove(2, Centre(Vec2(700.f, -10.f)));
    Step();
    // From x 50 to 700 is 650 pixels, times 0.1; the pad itself ends 400 pixels from the centre.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 65.f, 1e-3f);
}

TEST_F(TouchControls, EachFingerIsCapturedByTheControlItWentDownOn) {
    GameObject& stickObject = MakeElement("Stick", canvas->gameObject(),
                                          {.anchorMin = {0.f, 0.f},
                                           .anchorMax = {0.f, 0.f},
                                           .position = {300.f, 300.f},
                                           .size = {300.f, 300.f}});
    stickObject.AddComponent<Image>();
    stickObject.AddComponent<TouchJoystick>();
    // Anchored to the bottom-right corner, the pad is centred on (1420, 500) and covers 1020 to
    // 1820 by 100 to 900.
    GameObject& pad = MakeElement("LookPad", canvas->gameObject(),
                                  {.anchorMin = {1.f, 0.f},
                                   .anchorMax = {1.f, 0.f},
                                   .position = {-500.f, 500.f},
                                   .size = {800.f, 800.f}});
    pad.AddComponent<Image>();
    pad.AddComponent<TouchLookPad>();

    ScriptedInput::PointerDown(0, Vec2(300.f, 300.f));
    ScriptedInput::PointerDown(1, Vec2(1420.f, 500.f));
    ScriptedInput::PointerMove(0, Vec2(350.f, 300.f));   // stick half right
    ScriptedInput::PointerMove(1, Vec2(1320.f, 500.f));  // look 10 to the left
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), -10.f, 1e-4f);
    // The stick's finger wanders over the pad: it still steers the stick and turns nothing.
    ScriptedInput::PointerMove(0, Vec2(1400.f, 300.f));
    Step();
    // The finger is 1100 pixels right of the stick's centre, so the axis is capped at 1. Finger 1
    // has not moved since the last frame, so any look delta here would have come from finger 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(TouchControls, ZoomFeedsTheScrollWheelFromADragOrWhileHeld) {
    GameObject& strip = MakeControl("ZoomStrip", Vec2(100.f, 600.f));
    strip.AddComponent<TouchZoom>().dragSensitivity = 0.01f;
    ScriptedInput::PointerDown(0, Centre());
    ScriptedInput::PointerMove(0, Centre(Vec2(0.f, 50.f)));
    Step();
    // A drag of 50 pixels upward times 0.01. Like a look delta it lasts one frame, so a finger
    // that rests stops the zoom.
    EXPECT_NEAR(Input::GetAxisRaw("Mouse ScrollWheel"), 0.5f, 1e-5f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.f);
    ScriptedInput::PointerUp(0, Centre());
    // The hold button below takes the same spot and the same finger, so the strip has to go first.
    Destroy(&strip);
    Step();

    GameObject& zoomIn = MakeControl("ZoomIn");
    TouchZoom& button = zoomIn.AddComponent<TouchZoom>();
    button.mode = ZoomMode::Hold;
    button.holdRate = -3.f;
    ScriptedInput::PointerDown(0, Centre());
    Step();
    // The rate is per second: -3 over a frame of 1/60 s is -0.05, repeated each frame while held,
    // without any movement of the finger.
    EXPECT_NEAR(Input::GetAxisRaw("Mouse ScrollWheel"), -0.05f, 1e-5f);
    Step();
    EXPECT_NEAR(Input::GetAxisRaw("Mouse ScrollWheel"), -0.05f, 1e-5f);
    ScriptedInput::PointerUp(0, Centre());
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), 0.f);
}
