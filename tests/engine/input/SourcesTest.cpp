/*
 * Checks how platform events, touch controls and scripted input turn into what Input, Cursor and
 * the pointer router report. The tests feed input between frames, run one or more frames with
 * Step, and then query the result, since key, focus and pointer changes show up once a frame has
 * taken them in. Small components and systems record the callbacks they get, so the order and
 * number of calls can be compared. The input state is shared by the whole engine, and the
 * fixture's fresh engine keeps one test's held keys out of the next. The key map test needs no
 * engine.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/input/TouchInput.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>

using namespace engine;
using namespace engine::testing;

namespace {

class FocusProbe : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationFocus(bool focused) override { calls.push_back(focused); }
};

class PointerLog : public PointerRouter {
public:
    std::vector<PointerEvent> events;
    void Route(const PointerEvent& e) override { events.push_back(e); }
};

}  // namespace

// A system that a handler creates on first use, in the middle of the frame's input step.
class LateSystem : public System {
public:
    int frames = 0;
    void EndFrame() override { ++frames; }
};

// Stands after input in the frame, so its count shows whether a system added during input's step
// made the engine skip or repeat a later one.
class Bystander : public System {
public:
    int begun = 0;
    void BeginFrame() override { ++begun; }
};

class SystemMaker : public Component {
public:
    void OnApplicationFocus(bool) override {
        // The first call creates the system and the other seven must find that same one, all while
        // the engine is still in its BeginFrame pass.
        for (int i = 0; i < 8; ++i) Engine::Get().GetSystem<LateSystem>();
    }
};

class Sources : public InputTest {};

TEST_F(Sources, AFocusHandlerMayCreateASystem) {
    Make("Maker").AddComponent<SystemMaker>();
    InputEvents::Focus(false);
    Bystander& after = Engine::Get().GetSystem<Bystander>();  // input's BeginFrame runs first
    Step();
    Step();
    ASSERT_NE(Engine::Get().FindSystem<LateSystem>(), nullptr);
    // Two frames give two EndFrame calls, so the new system already takes part in the end of the
    // frame that created it.
    EXPECT_EQ(Engine::Get().FindSystem<LateSystem>()->frames, 2);
    EXPECT_EQ(after.begun, 2);
}

TEST_F(Sources, AControlsShareEndsWhenItReleasesOrIsDestroyed) {
    GameObject& stick = Make("Stick");
    GameObject& sprint = Make("Sprint");
    TouchInput::SetAxis(stick, "Vertical", 0.75f);
    TouchInput::HoldKey(sprint, 304, true);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.75f);
    EXPECT_TRUE(Input::GetKeyDown(304));

    // The two controls give up their input in different ways: the stick by an explicit Release,
    // the sprint button by its object being destroyed while still holding key 304.
    TouchInput::Release(stick);
    Destroy(&sprint);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    EXPECT_FALSE(Input::GetKey(304));
}

TEST_F(Sources, AHoldPresentedAndLetGoBetweenTwoFramesIsStillAPress) {
    GameObject& jump = Make("Jump");
    TouchInput::HoldKey(jump, 32, true);
    // Both calls land before any frame runs. The press must survive the release for one frame, or
    // a quick tap would be lost.
    TouchInput::HoldKey(jump, 32, false);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(Input::GetKey(32));
}

TEST_F(Sources, AnAxisRateAddsRateTimesFrameTime) {
    GameObject& zoom = Make("Zoom");
    TouchInput::SetAxisRate(zoom, "Mouse ScrollWheel", 6.f);
    Step(2);
    // A rate of 6 per second over a frame of 1/60 s gives 0.1. After two frames the value is still
    // 0.1 and not 0.2, so each frame starts its sum afresh.
    EXPECT_NEAR(Input::GetAxisRaw("Mouse ScrollWheel"), 0.1f, 1e-6f);
}

TEST_F(Sources, FocusChangesReachEveryActiveComponentThenTheSignal) {
    auto& awake = Make("Awake").AddComponent<FocusProbe>();
    GameObject& off = Make("Off");
    auto& sleeping = off.AddComponent<FocusProbe>();
    off.SetActive(false);
    std::vector<std::string> order;
    Input::focusChanged().Add([&](bool f) { order.push_back(f ? "signal on" : "signal off"); });

    InputEvents::Focus(false);
    EXPECT_TRUE(awake.calls.empty());  // raised at the start of the next frame
    Step();
    InputEvents::Focus(true);
    Step();
    EXPECT_EQ(awake.calls, (std::vector<bool>{false, true}));
    // Components on an inactive object get no focus calls, neither for the loss nor for the
    // return.
    EXPECT_TRUE(sleeping.calls.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"signal off", "signal on"}));
    EXPECT_TRUE(Input::isFocused());
}

TEST_F(Sources, LosingFocusLetsGoOfPlatformKeysButNotScriptedOnes) {
    InputEvents::KeyDown(KeyCode::W);
    InputEvents::MouseButton(0, true);
    // E is held by script and has no platform key-up to wait for, so it must outlive the focus
    // loss that clears W and the mouse button.
    ScriptedInput::HoldKey(KeyCode::E, true);
    Step();
    InputEvents::Focus(false);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::isFocused());
}

TEST_F(Sources, CursorStateIsKeptUntilChanged) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    Step();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    // Lock state lives in the engine's state and not in the frame, so a frame leaves it alone and
    // a reset brings back the default.
    Engine::Reset();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(Sources, PlatformPointersAreFlippedToBottomLeftAndRoutedInOrder) {
    PointerLog router;
    InputSystem::Get().SetPointerRouter(&router);
    InputEvents::PointerDown(3, 100.f, 80.f);  // window pixels from the top-left
    ScriptedInput::PointerMove(3, Vec2(120.f, 500.f));
    InputEvents::PointerUp(3, 130.f, 1080.f);
    EXPECT_TRUE(router.events.empty());
    Step();
    ASSERT_EQ(router.events.size(), 3u);
    EXPECT_EQ(router.events[0].phase, PointerEvent::Phase::Down);
    EXPECT_EQ(router.events[0].id, 3);
    // The window is 1080 high here: 1080 - 80 = 1000, and the release at 1080 becomes 0. The
    // scripted move is already measured from the bottom-left, so its 500 passes through unchanged.
    EXPECT_FLOAT_EQ(router.events[0].position.y, 1000.f);
    EXPECT_FLOAT_EQ(router.events[1].position.y, 500.f);
    EXPECT_FLOAT_EQ(router.events[2].position.y, 0.f);
    EXPECT_EQ(router.events[2].phase, PointerEvent::Phase::Up);
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 130.f);
    // The input system was given the address of a local, so it is detached before the router goes
    // out of scope.
    InputSystem::Get().SetPointerRouter(nullptr);
}

TEST(SdlKeyMap, TranslatesTheWindowSystemsNumbers) {
    const std::pair<int, KeyCode> keys[] = {
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_e, KeyCode::E},
        {'E', KeyCode::E},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_F12, KeyCode::F12},
        {SDLK_AUDIOPLAY, KeyCode::None},
    };
    for (auto [sdl, ours] : keys) EXPECT_EQ(KeyCodeFromSdl(sdl), ours) << sdl;
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    // Not a plain subtraction of one: SDL numbers left, middle, right as 1, 2, 3, while the engine
    // has right as 1 and middle as 2. A number that is no button gives -1.
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(MouseButtonFromSdl(0), -1);
}
