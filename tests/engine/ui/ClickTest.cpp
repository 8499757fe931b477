/*
 * Checks when a button's click listeners run, both for scripted pointer input and for UI::Click
 * with an object path. The fixture puts one 200x100 button in the middle of a canvas and counts
 * its clicks. Pointer input is handled by the frame that Step runs, so tests step before they look
 * at the counter, while UI::Click takes effect within the call. The blocking tests depend on
 * creation order, because later siblings and later canvases lie on top.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::testing;

class Clicks : public UITest {
protected:
    void SetUp() override {
        // Has to come first: it prepares the engine and sets the 1920x1080 screen whose middle
        // Centre() assumes.
        UITest::SetUp();
        canvas = &MakeCanvas("Canvas");
        button = &MakeButton("Btn", canvas->gameObject(), Vec2(0.f));
        button->onClick.AddListener([this] { ++clicks; });
    }
    void Tap(Vec2 at) {
        ScriptedInput::Tap(at);
        // Press and release are both handled in this one frame, so a single Step is enough for a
        // whole tap.
        Step();
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Clicks, ATapOnAButtonClicksItOnce) {
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    // The rect reaches 100 pixels sideways and 50 up and down from the centre, so (99, 49) is just
    // inside and the 101 below is just outside.
    Tap(Centre(Vec2(99.f, 49.f)));  // still inside its 200x100 rect
    EXPECT_EQ(clicks, 2);
    Tap(Centre(Vec2(101.f, 0.f)));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Clicks, TheClickComesOnReleaseOverTheSameButton) {
    ScriptedInput::PointerDown(0, Centre());
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    ScriptedInput::PointerMove(0, Centre(Vec2(300.f, 0.f)));
    ScriptedInput::PointerUp(0, Centre(Vec2(300.f, 0.f)));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());

    // The reverse case, with another pointer: pressing beside the button and releasing over it
    // must not click either.
    ScriptedInput::PointerDown(1, Centre(Vec2(300.f, 0.f)));
    ScriptedInput::PointerUp(1, Centre());
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Clicks, ALaterRaycastTargetOnTopBlocksTheButtonUnlessItLetsPointersThrough) {
    // Created after the button under the same canvas, so it lies on top. It covers only 25 pixels
    // each way from the centre, which leaves the button free at x offset 80.
    GameObject& cover = MakeElement("Cover", canvas->gameObject(), {.size = {50.f, 50.f}});
    Image& coverImage = cover.AddComponent<Image>();
    Tap(Centre());
    EXPECT_EQ(clicks, 0);
    Tap(Centre(Vec2(80.f, 0.f)));  // beside the cover, on the button
    EXPECT_EQ(clicks, 1);
    coverImage.raycastTarget = false;
    Tap(Centre());
    EXPECT_EQ(clicks, 2);
    coverImage.raycastTarget = true;
    cover.SetActive(false);
    Tap(Centre());
    EXPECT_EQ(clicks, 3);
}

TEST_F(Clicks, AnEarlierSiblingBeneathDoesNotBlockAndALaterCanvasIsOnTop) {
    // Has the same sorting order as the first canvas, so being created later decides that it is on
    // top. Within it, Upper beats the much larger Under for the same reason.
    Canvas& second = MakeCanvas("Second");
    GameObject& under = MakeElement("Under", second.gameObject(), {.size = {800.f, 800.f}});
    under.AddComponent<Image>();
    Button& upper = MakeButton("Upper", second.gameObject(), Vec2(0.f));
    int upperClicks = 0;
    upper.onClick.AddListener([&] { ++upperClicks; });
    Tap(Centre());
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Clicks, CanvasesWithAHigherSortingOrderAreOnTop) {
    Canvas& overlay = MakeCanvas("Overlay", 5);
    GameObject& blocker = MakeElement("Blocker", overlay.gameObject(), {.size = {300.f, 300.f}});
    blocker.AddComponent<Image>();
    Tap(Centre());
    EXPECT_EQ(clicks, 0);
    // Below the first canvas's order of 0, the overlay loses although it was created later:
    // sorting order outranks creation order.
    overlay.sortingOrder = -1;
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    // Put back on top, so that switching the object off is the only thing that can let the next
    // tap through.
    overlay.sortingOrder = 5;
    overlay.gameObject().SetActive(false);
    Tap(Centre());
    EXPECT_EQ(clicks, 2);
}

TEST_F(Clicks, ALabelOnTheButtonPassesTheTapToIt) {
    GameObject& label = MakeElement("Label", button->gameObject(), {.size = {150.f, 60.f}});
    label.AddComponent<Text>().text = "Resume";
    // The topmost graphic under the point is the label itself, but the pointer target is its
    // parent, the object that carries the button.
    EXPECT_EQ(UI::RaycastGraphic(Centre()), label.GetComponent<Text>());
    EXPECT_EQ(UI::PointerTargetAt(Centre()), &button->gameObject());
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, ButtonsThatCannotBeUsedDoNotClick) {
    struct Row {
        const char* what;
        // Makes the button unusable in one way; mend must undo exactly that, since all rows share
        // one button.
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* logged;
    };
    const Row rows[] = {
        {"not interactable", [&] { button->interactable = false; },
         [&] { button->interactable = true; }, "not interactable"},
        {"component disabled", [&] { button->SetEnabled(false); },
         [&] { button->SetEnabled(true); }, "not active"},
        {"object off", [&] { button->gameObject().SetActive(false); },
         [&] { button->gameObject().SetActive(true); }, "not active"},
        {"canvas off", [&] { canvas->gameObject().SetActive(false); },
         [&] { canvas->gameObject().SetActive(true); }, "not active"},
    };
    for (const Row& row : rows) {
        row.spoil();
        Tap(Centre());
        // Starts after the tap, so the single error counted below comes from UI::Click alone.
        LogCapture log;
        EXPECT_FALSE(UI::Click("Canvas/Btn")) << row.what;
        EXPECT_TRUE(log.Contains(row.logged)) << row.what;
        EXPECT_EQ(log.ErrorCount(), 1) << row.what;
        EXPECT_EQ(clicks, 0) << row.what;
        row.mend();
    }
    // Succeeds only if every mend worked, and the count of 1 shows that no earlier tap or call got
    // through.
    EXPECT_TRUE(UI::Click("Canvas/Btn"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, ClickByPathFindsTheButtonOrSaysWhy) {
    GameObject& panel = MakeElement("PausePanel", canvas->gameObject(), {});
    Button& resume = MakeButton("ResumeBtn", panel, Vec2(0.f, -300.f));
    int resumed = 0;
    resume.onClick.AddListener([&] { ++resumed; });
    EXPECT_TRUE(UI::Click("Canvas/PausePanel/ResumeBtn"));
    EXPECT_EQ(resumed, 1);

    LogCapture log;
    // The two failures are told apart in the log: nothing exists at this path, whereas the panel
    // below exists but carries no Button.
    EXPECT_FALSE(UI::Click("Canvas/PausePanel/QuitBtn"));
    EXPECT_TRUE(log.Contains("no object at 'Canvas/PausePanel/QuitBtn'"));
    EXPECT_FALSE(UI::Click("Canvas/PausePanel"));
    EXPECT_TRUE(log.Contains("'Canvas/PausePanel' has no Button"));
    EXPECT_EQ(resumed, 1);
}

TEST_F(Clicks, ClickByPathReachesPersistentObjects) {
    Canvas& kept = MakeCanvas("AdCanvas");
    Button& close = MakeButton("Close", kept.gameObject(), Vec2(0.f));
    // The canvas is marked to outlive its scene, so the path must still be found after another
    // scene has been created.
    DontDestroyOnLoad(kept.gameObject());
    int closed = 0;
    close.onClick.AddListener([&] { ++closed; });
    SceneManager::CreateScene("Next");
    EXPECT_TRUE(UI::Click("AdCanvas/Close"));
    EXPECT_EQ(closed, 1);
}

TEST_F(Clicks, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
    // Added after the counting listener from SetUp, which has therefore already run when this one
    // throws; that is why clicks is 1 below.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    LogCapture log;
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("boom"));
    // The frame was counted, so the exception did not escape from Step.
    EXPECT_EQ(Time::frameCount(), 1u);
}
