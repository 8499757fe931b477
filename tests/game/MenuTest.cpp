/*
 * Runs the main menu, its links and the loading label against small files written into a temporary
 * assets folder. MakeMenu builds the menu in code; a press on play then shows the loading panel,
 * waits about four seconds and loads one of two one-object levels. Opened links are recorded
 * instead of being sent to the system. Paths and LinkOpener keep their state in statics, so
 * TearDown must set both back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/services/LinkOpener.h"
#include "game/menus/LoadingTxtAnimator.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuLinks.h"

using namespace engine;
using namespace game_testing;

// A menu built in code over a scratch assets folder whose two levels are one object each.
class Menu : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The process id and the test name keep test runs side by side out of each other's folder.
        assets = std::filesystem::temp_directory_path() /
                 ("menu-assets-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Both folders must exist first, because ofstream creates files but not directories.
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "settings");
        for (const char* level : {"GamePlay", "GamePlay_Tutorial"})
            std::ofstream(assets / "scenes" / (std::string(level) + ".json"))
                << R"({"objects": [{"name": "LevelRoot"}]})";
        std::ofstream(assets / "settings" / "links.json")
            << R"({"PrivacyPolicy": "https://example.org/privacy", "RateUs": "", "MoreGames": ""})";
        // From here on scenes and settings are read from the scratch folder, so it has to be set
        // before a menu or level is loaded.
        Paths::SetAssets(assets);
        LinkOpener::SetRecordOnly(true);
        LinkOpener::ClearRecorded();
    }
    // The engine is shut down first, while its assets still exist; the folder goes last.
    void TearDown() override {
        GameTest::TearDown();
        LinkOpener::ClearRecorded();
        Paths::SetAssets({});  // back to the default folder
        std::filesystem::remove_all(assets);
    }
    MainMenuController& MakeMenu() {
        panel = &Make("Panel");
        loading = &Make("Loading");
        env = &Make("Env");
        // Starts with everything hidden, so what a test later finds active was switched on by the
        // menu.
        for (GameObject* o : {panel, loading, env}) o->SetActive(false);
        GameObject& o = Make("Menu");
        // Kept off until the three references are set, so the component does not wake with null
        // panels.
        o.SetActive(false);
        auto& menu = o.AddComponent<MainMenuController>();
        menu.MainMenuPanel = panel;
        menu.LoadingPanel = loading;
        menu.Env = env;
        o.SetActive(true);
        return menu;
    }
    std::string SceneName() { return SceneManager::GetActiveScene()->name(); }

    std::filesystem::path assets;
    // Set by the latest MakeMenu call and owned by its scene, so they are stale once a level has
    // replaced the menu.
    GameObject* panel = nullptr;
    GameObject* loading = nullptr;
    GameObject* env = nullptr;
};

TEST_F(Menu, EnvironmentAtOnceAndThePanelTwoSecondsLater) {
    MakeMenu();
    Step();
    EXPECT_TRUE(env->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // With the first frame this comes to just over 1.9 s, and the next run passes the two second
    // mark.
    Run(1.9f);
    EXPECT_FALSE(panel->activeSelf());
    Run(0.15f);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Menu, PlayPicksTheTutorialUntilItHasBeenWon) {
    struct Case {
        std::optional<int> stored;
        const char* scene;
    };
    // A missing key and 0 both mean not won. 7 stands beside 1 to show that other positive values
    // count as won too.
    const Case cases[] = {{std::nullopt, "GamePlay_Tutorial"},
                          {0, "GamePlay_Tutorial"},
                          {1, "GamePlay"},
                          {7, "GamePlay"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The case before ended inside a level, so each one begins in a new menu scene.
        SceneManager::CreateScene("MainMenu");
        Preferences::DeleteKey("Tutorial");
        if (c.stored) Preferences::SetInt("Tutorial", *c.stored);
        MainMenuController& menu = MakeMenu();
        Step();
        menu.PlayBtnPressed();
        EXPECT_TRUE(loading->activeSelf());
        // Still in the menu at 3.9 s and in the level by 4.1 s, which places the load at about
        // four seconds.
        Run(3.9f);
        EXPECT_EQ(SceneName(), "MainMenu");
        Run(0.2f);
        EXPECT_EQ(SceneName(), c.scene);
    }
}

TEST_F(Menu, SecondPressDuringTheWaitStillEndsInOneLoad) {
    Preferences::SetInt("Tutorial", 1);
    // No gap puts both presses in the same frame. With a gap of 1 s the second routine would come
    // due at about 5 s, after the first has already loaded the level.
    for (float gap : {0.f, 1.f}) {
        SCOPED_TRACE(gap);
        SceneManager::CreateScene("MainMenu");
        MainMenuController& menu = MakeMenu();
        Step();
        menu.PlayBtnPressed();
        if (gap > 0.f) Run(gap);
        menu.PlayBtnPressed();  // a second routine, as a double tap makes
        // Ends 4.2 s after the first press for either gap, once the level is in.
        Run(4.2f - gap);
        ASSERT_EQ(SceneName(), "GamePlay");
        // A second load would replace this object, so its survival through the next two seconds,
        // past the 5 s mark, proves there was a single load.
        Ref<GameObject> level = SceneManager::FindObject("LevelRoot");
        Run(2.f);
        EXPECT_TRUE(level.alive()) << "the level was loaded a second time";
        EXPECT_FALSE(SceneManager::IsLoading());
    }
}

TEST_F(Menu, LinksGoToTheOpenerAsConfiguredAndEmptyOnesAreRefused) {
    MainMenuController& menu = MakeMenu();
    Step();
    LogCapture log;
    menu.PrivacyPolicy();
    menu.RateUs();
    menu.MoreGames();
    // One entry although three links were pressed: the two empty ones are refused with a log line
    // each, and neither counts as an error.
    EXPECT_EQ(LinkOpener::Recorded(), (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_EQ(log.Count("Link not opened: no address is set for RateUs"), 1);
    EXPECT_EQ(log.Count("Link not opened: no address is set for MoreGames"), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// One bad entry discards the whole file. The row with a valid PrivacyPolicy beside the unknown key
// "Rate" still ends with the default, and nothing is taken over in part.
TEST_F(Menu, AMissingOrBrokenLinksFileLeavesTheBuiltInLinksWithOneErrorLine) {
    const char* files[] = {
        nullptr,  // no file at all
        "{ not json",
        R"(["https://example.org"])",
        R"({"PrivacyPolicy": 3})",
        R"({"PrivacyPolicy": "https://example.org/p", "Rate": ""})",
        R"({"MoreGames": "javascript:void"})",
        R"({"RateUs": "-https://example.org"})",
    };
    auto file = assets / "settings" / "links.json";
    for (const char* content : files) {
        SCOPED_TRACE(content ? content : "missing");
        std::filesystem::remove(file);
        if (content) std::ofstream(file) << content;
        // A new capture for each row, so the count of one error belongs to this file alone.
        LogCapture log;
        MenuLinks links = MenuLinks::Load();
        EXPECT_EQ(links.PrivacyPolicy, MenuLinks::kDefaultPrivacyPolicy);
        EXPECT_EQ(links.RateUs, "");
        EXPECT_EQ(links.MoreGames, "");
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains("links.json"));
    }
    // A partial file is fine: the key that is given is used, and the absent one keeps its default
    // without an error.
    std::ofstream(file) << R"({"RateUs": "https://example.org/rate"})";
    LogCapture log;
    MenuLinks links = MenuLinks::Load();
    EXPECT_EQ(links.RateUs, "https://example.org/rate");
    EXPECT_EQ(links.PrivacyPolicy, MenuLinks::kDefaultPrivacyPolicy);  // not given: default
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Menu, LoadingLabelStepsEveryHalfSecondAndCarriesItsCountToTheNextShowing) {
    GameObject& label = Make("Label");
    // Off until Txt is set, so the animation starts with its label in place and its first half
    // second begins at the switch on.
    label.SetActive(false);
    auto& text = label.AddComponent<Text>();
    label.AddComponent<LoadingTxtAnimator>().Txt = &text;
    label.SetActive(true);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Run(0.5f);
        seen.push_back(text.text);
    }
    // A cycle has four steps: one, two, three dots, then none. The fifth step below shows one dot
    // again.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading  .", "Loading  . .", "Loading  . . .",
                                              "Loading "}));
    Run(0.5f);
    label.SetActive(false);  // hidden with one dot piece shown
    Run(3.f);
    EXPECT_EQ(text.text, "Loading  .");
    label.SetActive(true);
    // The half second starts anew on showing: no change at 0.45 s, two dots by 0.55 s. The step
    // count was kept, or one dot would be shown again.
    Run(0.45f);
    EXPECT_EQ(text.text, "Loading  .");
    Run(0.1f);
    EXPECT_EQ(text.text, "Loading  . .");
    // The wait runs on scaled time, so at scale zero two seconds of frames do not move it on.
    Time::SetTimeScale(0.f);  // it stalls with the game
    Run(2.f);
    EXPECT_EQ(text.text, "Loading  . .");
}
