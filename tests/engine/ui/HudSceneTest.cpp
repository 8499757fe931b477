/*
 * Loads a complete HUD from a scene file and tests the UI as a whole: sprite loading, buttons
 * bound to component methods, touch controls, the draw list, scaling with the screen and a
 * scripted tween. Before loading, the fixture writes a tiny PNG into a temporary assets folder,
 * because the scene's crosshair refers to it. Tests then find objects by path, feed scripted
 * pointers, step a frame and read the components or the result of UI::BuildDrawList().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

#include "UIFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::testing;

namespace engine::testing {

// A target for the scene's button bindings.
class ClickCounter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
    // The scene binds buttons to methods by name, so Count has to be registered under the name the
    // scene file uses.
    static void Reflect(TypeBuilder<ClickCounter>& t) { t.Method("Count", &ClickCounter::Count); }
};

}  // namespace engine::testing

// Makes the type known to the scene loader, which could not create the component from the file
// otherwise.
REGISTER_TYPE(ClickCounter)

namespace {

// A 2x2 PNG: red, green / blue, white.
void WriteCrosshair(const std::filesystem::path& file) {
    const unsigned char pixels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                    0,   0, 255, 255, 255, 255, 255, 255};
    std::filesystem::create_directories(file.parent_path());
    // The last argument is the row stride: 2 pixels of 4 bytes each. The function returns void
    // because ASSERT macros leave with a plain return.
    ASSERT_NE(stbi_write_png(file.string().c_str(), 2, 2, 4, pixels, 8), 0);
}

}  // namespace

class HudScene : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The earlier assets path is kept because this fixture replaces it and TearDown has to put
        // it back.
        previousAssets = Paths::Assets();
        assets = std::filesystem::temp_directory_path() /
                 ("ui-assets-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The sprite must be on disk and the assets path set before the scene loads, since loading
        // resolves the crosshair's sprite.
        WriteCrosshair(assets / "sprites" / "crosshair.png");
        Paths::SetAssets(assets);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadScene(
            std::string(PROJECT_SOURCE_DIR) + "/tests/engine/ui/scenes/hud.json", &error))
            << error;
        scene = SceneManager::GetActiveScene();
    }
    void TearDown() override {
        // The base goes first, while the assets folder still exists; only then is the path
        // restored and the folder deleted.
        UITest::TearDown();
        Paths::SetAssets(previousAssets);
        std::filesystem::remove_all(assets);
    }
    GameObject& Find(const char* path) {
        GameObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::filesystem::path assets, previousAssets;
    Scene* scene = nullptr;
};

TEST_F(HudScene, TheSpriteIsDecodedFromItsPng) {
    const Sprite* sprite = Find("HudCanvas/CrossHair").GetComponent<Image>()->sprite.get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->path, "sprites/crosshair.png");
    // The bytes come back as RGBA with the top row first, in the order WriteCrosshair wrote them,
    // and the path stays relative to the assets folder.
    EXPECT_EQ(sprite->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                                    255, 255, 255, 255}));
    EXPECT_GT(sprite->serial, 0u);
}

TEST_F(HudScene, AMissingOrBrokenSpriteFailsWithItsPath) {
    std::string error;
    EXPECT_EQ(LoadAsset<Sprite>("sprites/none.png", error), nullptr);
    EXPECT_NE(error.find("none.png"), std::string::npos);
    std::filesystem::path junk = assets / "sprites" / "junk.png";
    std::ofstream(junk) << "not an image";
    // Cleared so that the next check can only find text from the second failure.
    error.clear();
    EXPECT_EQ(Sprite::LoadFile(junk, error), nullptr);
    EXPECT_NE(error.find("junk.png"), std::string::npos);
    // A 2x2 sprite needs 2 * 2 * 4 = 16 bytes; with 3 the size check must refuse it.
    EXPECT_EQ(Sprite::FromPixels(2, 2, std::vector<uint8_t>(3), error), nullptr);
}

// Walks through a pause and a resume. The pause button both counts and shows the panel, so the
// counter tells whether a tap got through to it: it stays at 1 while the panel covers the button
// and reaches 2 once the tap in the middle has closed the panel.
TEST_F(HudScene, ButtonsBoundInTheSceneClickByPathAndSwitchPanels) {
    auto* counter = Find("Counter").GetComponent<ClickCounter>();
    LogCapture log;
    EXPECT_FALSE(UI::Click("HudCanvas/PausePanel/ResumeBtn"));  // its panel is off
    EXPECT_TRUE(UI::Click("HudCanvas/PauseBtn"));
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(Find("HudCanvas/PausePanel").activeSelf());
    // The panel now covers the HUD: a tap on the pause button's spot hits the panel.
    ScriptedInput::Tap(Vec2(1920.f - 80.f, 1080.f - 80.f));
    Step();
    EXPECT_EQ(counter->count, 1);
    ScriptedInput::Tap(Vec2(960.f, 540.f));
    Step();
    EXPECT_FALSE(Find("HudCanvas/PausePanel").activeSelf());
    ScriptedInput::Tap(Vec2(1920.f - 80.f, 1080.f - 80.f));
    Step();
    EXPECT_EQ(counter->count, 2);
}

TEST_F(HudScene, TheControlsRigPresentsTheirInput) {
    // Three pointers are down in the same frame, and each must stay with the control it pressed.
    ScriptedInput::PointerDown(0, Vec2(1720.f, 200.f));  // sprint
    ScriptedInput::PointerDown(1, Vec2(1520.f, 200.f));  // throw
    ScriptedInput::PointerDown(2, Vec2(300.f, 300.f));   // stick centre
    ScriptedInput::PointerMove(2, Vec2(360.f, 300.f));
    Step();
    EXPECT_TRUE(Input::GetKey(304));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The stick was moved 60 units to the right of its centre and reports 0.5, so full deflection
    // lies at 120. The knob follows by the same 60.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    auto* knob = Find("HudCanvas/PlayerControls/Joystick/Knob").GetComponent<RectTransform>();
    EXPECT_NEAR(knob->anchoredPosition.x, 60.f, 1e-3f);
}

TEST_F(HudScene, TheDrawListFollowsTheHierarchyWithTextRunsAndTints) {
    ScriptedInput::PointerDown(0, Vec2(1920.f - 80.f, 1080.f - 80.f));
    Step();
    std::vector<UIDrawItem> items = UI::BuildDrawList();
    std::vector<std::string> order;
    for (const UIDrawItem& item : items) order.push_back(item.graphic->gameObject().name());
    // Parents and earlier siblings come first, so later entries are drawn on top. Nothing from the
    // pause panel is listed, because it is switched off.
    EXPECT_EQ(order, (std::vector<std::string>{"CurrentAmount", "CrossHair", "Joystick", "Knob",
                                               "SprintBtn", "ThrowBtn", "PauseBtn"}));
    const UIDrawItem& amount = items[0];
    EXPECT_EQ(amount.kind, UIDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(amount.fontPixels, 48.f);
    // The text is split into two runs by its markup, and the dollar sign is a run of its own.
    ASSERT_EQ(amount.text->runs().size(), 2u);
    EXPECT_EQ(amount.text->runs()[0].text, "$");
    EXPECT_EQ(amount.bounds, (UIRect{{40.f, 960.f}, {440.f, 1040.f}}));
    EXPECT_EQ(items[1].sprite, Find("HudCanvas/CrossHair").GetComponent<Image>()->sprite.get());
    EXPECT_FLOAT_EQ(items.back().tint.r, 0.78f);  // the pause button is held down
    // The item's colour already includes the press tint, so a renderer must not multiply it in
    // again.
    EXPECT_FLOAT_EQ(items.back().color.r, 0.78f);
}

TEST_F(HudScene, ThePanelAndHudScaleWithTheScreen) {
    // Half the size in both directions halves everything: the left edge goes from 40 to 20 and the
    // font from 48 to 24 pixels. No Step() is needed, so rects and draw list must follow the new
    // size when they are asked for.
    Screen::SetSize(960, 540);
    auto* amount = Find("HudCanvas/CurrentAmount").GetComponent<RectTransform>();
    EXPECT_EQ(amount->screenRect(), (UIRect{{20.f, 480.f}, {220.f, 520.f}}));
    std::vector<UIDrawItem> items = UI::BuildDrawList();
    EXPECT_FLOAT_EQ(items[0].fontPixels, 24.f);
}

TEST_F(HudScene, TheCrosshairTweenRestartsOnRequest) {
    auto* tween = Find("HudCanvas/CrossHair").GetComponent<TweenAnimation>();
    EXPECT_FALSE(tween->isPlaying());
    tween->Restart();
    Step(8);  // 8/15 of its 0.25 s, eased out-quad by default
    // OutQuad written as t * (2 - t): 8/15 gives about 0.782. The punch then follows half a sine
    // wave, so the scale is 1 + 0.3 * 0.632, about 1.19.
    float eased = (8.f / 15.f) * (2.f - 8.f / 15.f);
    EXPECT_NEAR(tween->transform().localScale().x, 1.f + 0.3f * std::sin(math::kPi * eased), 1e-3f);
    EXPECT_FLOAT_EQ(tween->transform().localScale().z, 1.f);  // no punch on z
    // Well past the end, where the sine is back at 0 and the scale has to be exactly what it was.
    Step(30);
    EXPECT_FLOAT_EQ(tween->transform().localScale().x, 1.f);
}
