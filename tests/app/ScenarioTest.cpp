/*
 * Checks the scenario runner at three levels: single steps and expectations against a live test
 * scene, the comparison of one value with its spec, and whole scenario files loaded from disk.
 * Many cases are table rows that pair JSON with a result or with part of the failure text, so a
 * new case is often just a new row. RunStep and Check share one run per test, and input given by a
 * step is read back after Step has advanced a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "app/Scenario.h"
#include "app/ScenarioSteps.h"
#include "app/ScenarioTarget.h"
#include "app/ScenarioValue.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::testing;
using json = nlohmann::json;

namespace {

class ScenarioSteps : public UITest {
protected:
    // Runs one step through the runner's tables.
    bool RunStep(const json& step, std::string& failure) {
        const app::StepKind* kind = app::FindStepKind(step, failure);
        // A null kind means that no step was recognised, and failure already holds the reason. The
        // whole step is passed along with its main value so that companions such as "value" beside
        // "axis" can be read.
        return kind && kind->run(step[kind->key], step, run, failure);
    }
    bool Check(const json& expect, std::string& failure) {
        return app::CheckExpectation(expect, run, failure);
    }
    app::ScenarioRun run;
};

TEST_F(ScenarioSteps, InputStepsPresentTheirInputByCodeOrByName) {
    struct Row {
        json step;
        std::function<bool()> seen;
    };
    // Order matters: a release row needs the hold row before it, since GetKeyUp reports a key that
    // was down. The pairs also mix forms: "LeftShift" is let go as "leftshift", and "left" as
    // button 0, which shows that both spellings mean the same input.
    const Row rows[] = {
        {{{"hold", 119}}, [] { return Input::GetKey(119); }},
        {{{"release", 119}}, [] { return Input::GetKeyUp(119); }},
        {{{"hold", "LeftShift"}}, [] { return Input::GetKey(KeyCode::LeftShift); }},
        {{{"release", "leftshift"}}, [] { return Input::GetKeyUp(KeyCode::LeftShift); }},
        {{{"press", 99}}, [] { return Input::GetKeyDown(99); }},
        {{{"press", "e"}}, [] { return Input::GetKeyDown(KeyCode::E); }},
        {{{"press", "Space"}}, [] { return Input::GetKeyDown(KeyCode::Space); }},
        {{{"mouse", 1}}, [] { return Input::GetMouseButtonDown(1); }},
        {{{"mouse", "middle"}}, [] { return Input::GetMouseButtonDown(2); }},
        {{{"holdMouse", "left"}}, [] { return Input::GetMouseButton(0); }},
        {{{"releaseMouse", 0}}, [] { return Input::GetMouseButtonUp(0); }},
        {{{"axis", "Horizontal"}, {"value", -1}},
         [] { return Input::GetAxis("Horizontal") == -1.f; }},
        {{{"look", {5, -2}}},
         [] { return Input::GetAxis("Mouse X") == 5.f && Input::GetAxis("Mouse Y") == -2.f; }},
        {{{"scroll", 0.25}}, [] { return Input::GetAxisRaw("Mouse ScrollWheel") == 0.25f; }},
    };
    for (const Row& row : rows) {
        std::string failure;
        EXPECT_TRUE(RunStep(row.step, failure)) << row.step.dump() << failure;
        // The step's input is checked after a frame has run, as game code would see it.
        Step();
        EXPECT_TRUE(row.seen()) << row.step.dump();
    }
}

TEST_F(ScenarioSteps, MalformedStepsSayWhy) {
    // Keys 0 and 320 lie just outside the range 1 to 319. The last row is well formed and fails
    // only when it runs, because the scene has no such object.
    const std::pair<json, const char*> rows[] = {
        {{{"hold", "Shift"}}, "no key named \"Shift\""},
        {{{"hold", 0}}, "a key is a name"},
        {{{"press", 320}}, "a code from 1 to 319"},
        {{{"mouse", 7}}, "0 to 6"},
        {{{"axis", "Roll"}, {"value", 1}}, "Roll"},
        {{{"look", {1}}}, "[x, y]"},
        {{{"scroll", "up"}}, "finite number"},
        {{{"jump", 1}}, "unknown step"},
        {{{"hold", 119}, {"press", 32}}, "\"hold\" and \"press\""},
        {json::array(), "a step is a JSON object"},
        {{{"place", {{"object", "Nobody"}, {"position", {0, 0, 0}}}}}, "no object 'Nobody'"},
    };
    for (const auto& [step, message] : rows) {
        std::string failure;
        EXPECT_FALSE(RunStep(step, failure)) << step.dump();
        EXPECT_NE(failure.find(message), std::string::npos) << step.dump() << ": " << failure;
    }
}

TEST_F(ScenarioSteps, ClickAndTapStepsReachTheButton) {
    Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    // The button sits at the centre of the 1920x1080 canvas, which is the point (960, 540) tapped
    // below.
    MakeButton("Btn", canvas.gameObject(), Vec2(0.f)).onClick.AddListener([&] { ++clicks; });
    std::string failure;
    EXPECT_TRUE(RunStep({{"click", "Canvas/Btn"}}, failure)) << failure;
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(RunStep({{"click", "Canvas/Nope"}}, failure));
    EXPECT_NE(failure.find("Canvas/Nope"), std::string::npos);
    EXPECT_TRUE(RunStep({{"tap", {960, 540}}}, failure)) << failure;
    Step();
    EXPECT_EQ(clicks, 2);
}

// The "@" form needs exactly one live carrier: none is a failure, one is used, and two are refused
// with both names rather than one being picked.
TEST_F(ScenarioSteps, AnObjectNamedByAComponentTypeIsTheOneThatCarriesIt) {
    std::string failure;
    EXPECT_FALSE(Check({{"field", "text"}, {"object", "@Text"}}, failure));
    EXPECT_NE(failure.find("no live object carries a Text"), std::string::npos) << failure;

    Text& first = Make("Title").AddComponent<Text>();
    first.text = "Hello";
    EXPECT_TRUE(Check({{"field", "text"}, {"object", "@Text"}, {"equals", "Hello"}}, failure))
        << failure;
    EXPECT_TRUE(Check({{"exists", "@Text"}}, failure)) << failure;
    EXPECT_TRUE(RunStep({{"place", {{"object", "@Text"}, {"position", {1, 2, 3}}}}}, failure));
    EXPECT_TRUE(Check({{"position", "Title"}, {"near", {1, 2, 3}}}, failure)) << failure;

    Make("Footer").AddComponent<Text>();
    EXPECT_FALSE(Check({{"field", "text"}, {"object", "@Text"}}, failure));
    EXPECT_NE(failure.find("2 objects carry a Text: 'Title', 'Footer'"), std::string::npos)
        << failure;
    EXPECT_FALSE(Check({{"exists", "@Nope"}}, failure));
    EXPECT_NE(failure.find("no component type 'Nope'"), std::string::npos) << failure;
}

TEST_F(ScenarioSteps, ExpectationsReadTheGame) {
    GameObject& box = Make("Box");
    box.transform().SetPosition(Vec3(1.f, 2.f, 3.f));
    Make("Hidden").SetActive(false);
    // The capture has to exist before the line is logged, and as run holds just a pointer to it,
    // it must also outlive the checks.
    LogCapture log;
    run.log = &log;
    Log::Info("The door opens");
    // Box stands at (1, 2, 3). Being 0.1 off in z fails by default and passes with a tolerance of
    // 0.2. A missing object counts as inactive, so "active" with "equals" false holds for Nobody.
    // An unknown expectation fails instead of being skipped.
    const std::pair<json, bool> rows[] = {
        {{{"position", "Box"}, {"near", {1, 2, 3}}}, true},
        {{{"position", "Box"}, {"near", {1, 2, 3.1}}}, false},
        {{{"position", "Box"}, {"near", {1, 2, 3.1}}, {"tolerance", 0.2}}, true},
        {{{"position", "Box"}, {"yAbove", 1.5}, {"zBelow", 3.5}}, true},
        {{{"position", "Box"}, {"xAbove", 1.5}}, false},
        {{{"scale", "Box"}, {"near", {1, 1, 1}}}, true},
        {{{"active", "Box"}}, true},
        {{{"active", "Hidden"}}, false},
        {{{"active", "Hidden"}, {"equals", false}}, true},
        {{{"active", "Nobody"}, {"equals", false}}, true},
        {{{"exists", "Nobody"}, {"equals", false}}, true},
        {{{"log", "door opens"}}, true},
        {{{"log", "door shuts"}, {"present", false}}, true},
        {{{"log", "door shuts"}}, false},
        {{{"timeScale", 1}}, true},
        {{{"timeScale", 0}}, false},
        {{{"scene", "Test"}}, true},
        {{{"scene", "Other"}}, false},
        {{{"nothing", 1}}, false},
    };
    for (const auto& [expect, holds] : rows) {
        std::string failure;
        EXPECT_EQ(Check(expect, failure), holds) << expect.dump() << ": " << failure;
    }
}

TEST_F(ScenarioSteps, OnScreenNamesTheElementThatReachesPastTheScreen) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Btn", canvas.gameObject(), Vec2(0.f));
    std::string failure;
    EXPECT_TRUE(Check({{"onScreen", "Canvas"}}, failure)) << failure;
    button.gameObject().SetActive(false);  // hidden controls must fit too
    // The centre moves from x 960 to 1860. With the left edge at 1760 the button is 200 wide, so
    // its right edge is at 1960, 40 past the screen.
    button.GetComponent<RectTransform>()->anchoredPosition = Vec2(900.f, 0.f);
    EXPECT_FALSE(Check({{"onScreen", "Canvas"}}, failure));
    EXPECT_NE(failure.find("'Canvas/Btn' spans [1760"), std::string::npos) << failure;
    EXPECT_NE(failure.find("past the 1920x1080 screen"), std::string::npos) << failure;
    EXPECT_TRUE(Check({{"onScreen", "Canvas/Btn"}, {"equals", false}}, failure)) << failure;
}

TEST(ScenarioValue, OneComparisonForEveryExpectation) {
    struct Row {
        json actual;
        json spec;
        bool holds;
    };
    // Without a tolerance "equals" is exact, while "near" has a small one of its own: 1.005 passes
    // for 1 and 1.02 does not. "above" and "below" are strict, so 3 is neither above nor below 3.
    // Types are not converted: the text "3" is not below 4, and true does not equal 1.
    const Row rows[] = {
        {66, {{"equals", 66}}, true},
        {66.4, {{"equals", 66}}, false},
        {66.4, {{"equals", 66}, {"tolerance", 0.5}}, true},
        {1.005, {{"near", 1}}, true},
        {1.02, {{"near", 1}}, false},
        {json::array({1, 2}), {{"equals", {1, 2}}}, true},
        {json::array({1, 2}), {{"equals", {1, 2, 3}}}, false},
        {"Old Radio", {{"equals", "Old Radio"}}, true},
        {"Take the Item", {{"contains", "Item"}}, true},
        {"Take the Item", {{"contains", "Gold"}}, false},
        {json::array({1, 2}), {{"contains", "2"}}, true},
        {3, {{"below", 4}, {"above", 2}}, true},
        {3, {{"below", 3}}, false},
        {3, {{"above", 3}}, false},
        {"3", {{"below", 4}}, false},
        {true, {{"equals", true}}, true},
        {true, {{"equals", 1}}, false},
    };
    for (const Row& row : rows) {
        std::string failure;
        EXPECT_EQ(app::CompareValue("it", row.actual, row.spec, failure), row.holds)
            << row.actual.dump() << " " << row.spec.dump() << ": " << failure;
    }
    std::string failure;
    // The values are equal, so the failure comes from the negative tolerance alone.
    EXPECT_FALSE(app::CompareValue("it", 1, {{"equals", 1}, {"tolerance", -1}}, failure));
    EXPECT_NE(failure.find("tolerance"), std::string::npos);
    EXPECT_FALSE(app::CompareValue("the field", 5, {{"below", 4}}, failure));
    EXPECT_EQ(failure, "the field is 5, expected below 4");
}

class ScenarioFiles : public EngineTest {
protected:
    void TearDown() override {
        std::filesystem::remove(file_);
        EngineTest::TearDown();
    }
    // Each call replaces the text of the same file, so a scenario has to be loaded before the next
    // call.
    std::string Write(const std::string& text) {
        // One file per test process: tests of several checkouts run side by side.
        std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                     ("scenario_case_" + std::to_string(::getpid()) + ".json");
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before Load opens the file.
        std::ofstream(file) << text;
        file_ = file;
        return file.string();
    }
    std::filesystem::path file_;
};

// Nested(2) gives "[[]]", valid JSON that serves only for its depth.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(ScenarioFiles, ValuesOutOfTheirRangeAreRefusedBeforeAnythingRuns) {
    // Steps are numbered from 1, and the row with two "frames" steps shows that the number is that
    // of the bad one. 12345678901 is above 2147483647, the largest signed 32-bit value. The depth
    // row puts 300 lists inside four outer levels, 304 in all against a limit of 256.
    const std::pair<std::string, const char*> rows[] = {
        {R"({"steps": [{"wait": 0}]})", "step 1: \"wait\" needs seconds above 0 and at most 3600"},
        {R"({"steps": [{"wait": -1}]})", "\"wait\" needs seconds above 0"},
        {R"({"steps": [{"wait": 1e9}]})", "at most 3600, got 1000000000.0"},
        {R"({"steps": [{"wait": "1"}]})", "\"wait\" needs seconds"},
        {R"({"steps": [{"frames": 2}, {"frames": 0}]})",
         "step 2: \"frames\" needs a whole number from 1 to 1000000"},
        {R"({"steps": [{"frames": 1.5}]})", "\"frames\" needs a whole number"},
        {R"({"steps": [{"frames": 5000000}]})", "\"frames\" needs a whole number"},
        {R"({"steps": [{"until": {"scene": "A"}, "within": 0}]})", "\"within\" needs seconds"},
        {R"({"steps": [{"timeScale": -1}]})", "\"timeScale\" needs a number from 0 to 100"},
        {R"({"dt": 0, "steps": []})", "\"dt\" needs seconds above 0 and at most 1"},
        {R"({"dt": -0.1, "steps": []})", "\"dt\" needs seconds"},
        {R"({"dt": 5, "steps": []})", "\"dt\" needs seconds"},
        {R"({"prefs": {"Level": 12345678901}, "steps": []})",
         "\"Level\" needs a whole number within 32"},
        {R"({"prefs": {"Level": [1]}, "steps": []})", "\"Level\" needs a number, a text or null"},
        {R"({"steps": [{"jump": 1}]})", "step 1: unknown step"},
        {R"({"steps": [{"expect": {"colour": "red"}}]})", "step 1: unknown expectation"},
        {R"({"steps": {}})", "a scenario needs a \"steps\" list"},
        {R"({"steps": [{"expect": {"field": "x", "equals": )" + Nested(300) + "}}]}",
         "nested deeper than 256 levels"},
    };
    for (const auto& [text, message] : rows) {
        app::Scenario scenario;
        std::string error;
        std::string file = Write(text);
        // No host is given, so a refusal here comes from Load itself, before a step could run.
        EXPECT_FALSE(scenario.Load(file, error)) << text;
        EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << text << "\n" << error;
    }
    app::Scenario scenario;
    std::string error;
    EXPECT_FALSE(scenario.Load(::testing::TempDir(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // 200 lists and the four levels around them make 204, which is within the limit.
    EXPECT_TRUE(scenario.Load(
        Write(R"({"steps": [{"expect": {"field": "x", "equals": )" + Nested(200) + "}}]}"), error))
        << error;
}

TEST_F(ScenarioFiles, ARunCountsExpectationsAndSkipsScreenshotsWhenNothingIsDrawn) {
    app::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.Load(Write(R"({"steps": [
        {"frames": 3}, {"expect": {"scene": "Test"}}, {"screenshot": "never.png"},
        {"expect": {"scene": "Other"}}, {"wait": 0.05}, {"expect": {"log": "never.png"}}]})"),
                              error))
        << error;
    int frames = 0;
    app::ScenarioHost host;
    host.frame = [&] {
        ++frames;
        Step();
    };
    app::ScenarioResult result = scenario.Run(host);
    // The scene "Other" is the one failure, and it does not end the run: the expectation after it
    // is still counted. That one holds because the skipped screenshot leaves a log line with its
    // file name.
    EXPECT_EQ(result.expectations, 3);
    EXPECT_EQ(result.failures, 1);
    EXPECT_FALSE(result.ok);
    // Three frames come from the "frames" step and three more from the wait: 0.05 s is three
    // frames of 1/60 s.
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
