/*
 * Pushes SDL events into the queue and checks what reaches the input layer, the UI buttons, the ad
 * overlay and the cursor lock. PlatformEvents skips when the display does not run on SDL and
 * empties the queue; its tests then push events and call Deliver, which pumps the queue and steps
 * one frame. AdOverlayTest builds on that with an interstitial already loaded. Mouse points are
 * window pixels from the top-left, while finger points are fractions of the window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdMediationManager.h"
#include "engine/services/ads/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Window events pushed into SDL's queue reach the input layer through PumpEvents. They
// need the SDL backend, which the offscreen display uses here.
class PlatformEvents : public RenderTest {
protected:
    // A skip in the base SetUp returns from that function alone, so IsSkipped is asked here before
    // the display is used.
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        // rfind from position 0 can match at the start alone, which makes this a test for the
        // prefix.
        if (display().description().rfind("SDL", 0) != 0)
            GTEST_SKIP() << "the display does not run on SDL: " << display().description();
        // SDL's queue is shared by the whole process, so leftovers from an earlier test would
        // otherwise arrive with this test's first Deliver.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Delivers the events and runs the frame that sees them.
    void Deliver() {
        EXPECT_TRUE(display().PumpEvents());
        Step();
    }
    void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }
    // At a point in window pixels from the top-left.
    void PushMouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
};

TEST_F(PlatformEvents, KeysArriveByTheLayersCodes) {
    PushKey(SDLK_LSHIFT, true);
    PushKey(SDLK_e, true);
    PushKey(SDLK_UP, true);
    Deliver();
    // Left shift and the up arrow have other key codes in SDL, which the layer turns into 304 and
    // 273; e is 101 in both.
    EXPECT_TRUE(Input::GetKey(304));
    EXPECT_TRUE(Input::GetKeyDown(101));
    EXPECT_TRUE(Input::GetKey(273));
    PushKey(SDLK_e, true, true);  // a repeat is not a new press
    PushKey(SDLK_LSHIFT, false);
    Deliver();
    EXPECT_FALSE(Input::GetKeyDown(101));
    EXPECT_TRUE(Input::GetKey(101));
    EXPECT_FALSE(Input::GetKey(304));
    EXPECT_TRUE(Input::GetKeyUp(304));
}

TEST_F(PlatformEvents, MovementKeysDriveTheAxes) {
    PushKey(SDLK_d, true);
    Deliver();
    Run(0.5f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.9f);
}

TEST_F(PlatformEvents, MouseMotionButtonsAndWheelReachTheLayer) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 10;
    // SDL counts y downwards, so -4 is a move up and the layer has to flip the sign.
    motion.motion.yrel = -4;
    SDL_PushEvent(&motion);
    PushMouseButton(SDL_BUTTON_RIGHT, true, 5, 5);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // Two notches must read as 0.2 on the axis, that is 0.1 a notch.
    wheel.wheel.preciseY = 2.f;
    SDL_PushEvent(&wheel);
    Deliver();
    EXPECT_GT(Input::GetAxisRaw("Mouse X"), 0.f);
    EXPECT_GT(Input::GetAxisRaw("Mouse Y"), 0.f) << "moving up looks up";
    EXPECT_TRUE(Input::GetMouseButtonDown(1)) << "the right button throws";
    EXPECT_NEAR(Input::GetAxisRaw("Mouse ScrollWheel"), 0.2f, 1e-5f);
}

TEST_F(PlatformEvents, FocusChangesReachTheLayer) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Deliver();
    EXPECT_FALSE(Input::isFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Deliver();
    EXPECT_TRUE(Input::isFocused());
}

// A closed display stays closed, so it gets a display of its own.
class QuitEvent : public PlatformEvents {};

TEST_F(QuitEvent, AQuitRequestClosesTheDisplayForGood) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(display().PumpEvents());
    // The first call has already taken the quit event off the queue, so this false must come from
    // the display remembering it.
    EXPECT_FALSE(display().PumpEvents());
}

TEST_F(PlatformEvents, ALeftClickPressesAButtonOnScreen) {
    GameObject& canvasObject = Make("Canvas");
    canvasObject.AddComponent<Canvas>().referenceResolution = Vec2(kWidth, kHeight);
    GameObject& o = Make("Button");
    o.transform().SetParent(&canvasObject.transform(), false);
    o.AddComponent<RectTransform>().sizeDelta = Vec2(100.f);
    o.AddComponent<Image>();
    Button& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    Step();
    // The middle is the same point whether y counts from the top or the bottom, so the click needs
    // no flip.
    PushMouseButton(SDL_BUTTON_LEFT, true, kWidth / 2, kHeight / 2);
    Deliver();
    EXPECT_TRUE(button.isPressed());
    // Press and release go out in separate frames, so that the pressed state can be seen between
    // them.
    PushMouseButton(SDL_BUTTON_LEFT, false, kWidth / 2, kHeight / 2);
    Deliver();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlatformEvents, TouchesPressButtonsToo) {
    GameObject& canvasObject = Make("Canvas");
    canvasObject.AddComponent<Canvas>().referenceResolution = Vec2(kWidth, kHeight);
    GameObject& o = Make("Button");
    o.transform().SetParent(&canvasObject.transform(), false);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = Vec2(0.f, 1.f);
    rt.pivot = Vec2(0.f, 1.f);
    rt.sizeDelta = Vec2(100.f);  // the top-left corner
    o.AddComponent<Image>();
    int clicks = 0;
    o.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    Step();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 42;
        // SDL gives finger positions as fractions from the top-left. The point hits the 100-pixel
        // button while 0.05 of the width and 0.1 of the height stay under 100 pixels; a flipped y
        // would miss it.
        e.tfinger.x = 0.05f;
        e.tfinger.y = 0.1f;
        SDL_PushEvent(&e);
        Deliver();
    }
    EXPECT_EQ(clicks, 1);
}

class AdOverlayTest : public PlatformEvents {
protected:
    void SetUp() override {
        PlatformEvents::SetUp();
        if (IsSkipped()) return;
        // Without latency the ad is ready after a few frames. The close delay of 0.5 s splits the
        // close test into a tap before it and one after it, and the length of 5 s keeps the ad
        // from ending on its own meanwhile.
        AdNetworkSettings s;
        s.initLatency = 0.f;
        s.loadLatency = 0.f;
        s.adLength = 5.f;
        s.closeDelay = 0.5f;
        AdMediation::SetNetworkSettings(s);
        manager = &Make("Ads").AddComponent<AdMediationManager>();
        manager->Initialize();
        Step(2);
        manager->interstitial().Load();
        Step(2);
        ASSERT_TRUE(manager->interstitial().isLoaded());
    }
    // The network settings are static and would outlive the test, so the ones from the default
    // file are put back. GoogleTest runs this after a skipped SetUp too.
    void TearDown() override {
        AdMediation::SetNetworkSettings(
            AdNetworkSettings::LoadFile(AdNetworkSettings::DefaultFile()));
        PlatformEvents::TearDown();
    }
    AdMediationManager* manager = nullptr;
};

TEST_F(AdOverlayTest, AFullScreenAdCoversTheFrameWithItsTitle) {
    // A white scene makes sure that a dark corner pixel can come from the ad's panel alone.
    Make("Camera").AddComponent<Camera>().backgroundColor = Color{1.f, 1.f, 1.f, 1.f};
    manager->interstitial().Present();
    Draw();
    ASSERT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Interstitial);
    EXPECT_LT(Luminance(At(Vec2(5.f, 5.f))), 0.1f) << "a dark panel over the white scene";
    AdOverlayLayout layout = LayoutAdOverlay(kWidth, kHeight);
    std::vector<uint8_t> pixels = display().ReadPixels();
    int bright = 0;
    // The layout counts rows from the top, as ReadPixels does, so no flip is needed. The factor 4
    // steps over RGBA pixels, and red alone stands for brightness.
    for (int row = static_cast<int>(layout.title.min.y); row < layout.title.max.y; ++row)
        for (int x = 0; x < kWidth; ++x)
            if (pixels[(static_cast<size_t>(row) * kWidth + x) * 4] > 200) ++bright;
    EXPECT_GT(bright, 100) << "the title's letters";
}

TEST_F(AdOverlayTest, TheCloseButtonClosesTheAdOnceItShows) {
    manager->interstitial().Present();
    AdOverlayLayout layout = LayoutAdOverlay(kWidth, kHeight);
    Vec2 close = layout.close.centre();
    PushMouseButton(SDL_BUTTON_LEFT, true, static_cast<int>(close.x), static_cast<int>(close.y));
    Deliver();
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::Interstitial) << "not closable yet";
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the ad takes the tap";
    // Passes the close delay of 0.5 s, after which the same tap must close the ad.
    Run(0.6f);
    ASSERT_TRUE(AdMediation::CurrentFullscreenAd().closable);
    PushMouseButton(SDL_BUTTON_LEFT, true, static_cast<int>(close.x), static_cast<int>(close.y));
    Deliver();
    EXPECT_EQ(AdMediation::CurrentFullscreenAd().kind, AdKind::None);
}

}  // namespace

namespace {

TEST_F(PlatformEvents, EscapeFreesALockedCursorAndLocksItAgain) {
    Cursor::SetLockState(CursorLockMode::Locked);
    PushKey(SDLK_ESCAPE, true);
    // The release makes the Escape further down a new press instead of a key still held.
    PushKey(SDLK_ESCAPE, false);
    Deliver();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    PushKey(SDLK_ESCAPE, true);
    Deliver();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    // The lock state is static, so it is released for the tests that follow.
    Cursor::SetLockState(CursorLockMode::None);
}

}  // namespace
