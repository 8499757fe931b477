/*
 * Checks how navigation settings are built from defaults, JSON documents and files. Each source
 * starts from the defaults and overrides only the keys it gets right, so a bad value costs that
 * one setting and adds one problem. FromJson hands its problems back in a list, while LoadFile
 * writes them to the log, which is why the file tests count errors in a LogCapture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavSettings.h"

using namespace engine;
using nlohmann::json;

TEST(NavSettings, DefaultsWalkOnGroundAndDefault) {
    NavSettings s = NavSettings::Defaults();
    EXPECT_FLOAT_EQ(s.cellSize, 0.25f);
    EXPECT_FLOAT_EQ(s.agentRadius, 0.4f);
    EXPECT_FLOAT_EQ(s.agentHeight, 1.8f);
    EXPECT_FLOAT_EQ(s.stepHeight, 0.4f);
    EXPECT_FLOAT_EQ(s.maxSlope, 45.f);
    EXPECT_EQ(s.walkableLayers, LayerMask::Of(0) | LayerMask::Of(3));
}

TEST(NavSettings, KeysOverrideDefaultsAndBadOnesAreReportedAndSkipped) {
    struct Row {
        const char* doc;
        // A pointer to member, so one loop can check whichever setting a row is about.
        float NavSettings::*field;
        float expected;
        const char* problem;  // "" when none
    };
    // The limits differ by key: a cell size of 0 is refused but a radius of 0 is allowed, and a
    // slope of exactly 90 is already too steep. Keys are case-sensitive, so "cellsize" is unknown
    // and cellSize keeps its 0.25.
    const Row rows[] = {
        {R"({"cellSize": 0.5})", &NavSettings::cellSize, 0.5f, ""},
        {R"({"cellSize": 0})", &NavSettings::cellSize, 0.25f, "'cellSize' must be above zero"},
        {R"({"agentRadius": 0})", &NavSettings::agentRadius, 0.f, ""},
        {R"({"agentRadius": -1})", &NavSettings::agentRadius, 0.4f, "must be zero or more"},
        {R"({"agentHeight": "tall"})", &NavSettings::agentHeight, 1.8f, "must be a number"},
        {R"({"stepHeight": 0.3})", &NavSettings::stepHeight, 0.3f, ""},
        {R"({"maxSlope": 30})", &NavSettings::maxSlope, 30.f, ""},
        {R"({"maxSlope": 90})", &NavSettings::maxSlope, 45.f, "below 90 degrees"},
        {R"({"snapDistance": 1})", &NavSettings::snapDistance, 1.f, ""},
        {R"({"cellsize": 1})", &NavSettings::cellSize, 0.25f, "unknown key 'cellsize'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.doc);
        std::vector<std::string> problems;
        NavSettings s =
            NavSettings::FromJson(json::parse(row.doc), NavSettings::Defaults(), problems);
        EXPECT_FLOAT_EQ(s.*row.field, row.expected);
        if (std::string(row.problem).empty()) {
            EXPECT_TRUE(problems.empty());
        } else {
            // Exactly one problem, so a bad key can't be reported twice or bring up complaints
            // about others.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(row.problem), std::string::npos) << problems[0];
        }
    }
}

TEST(NavSettings, WalkableAndPassableLayersAreNamedAndUnknownNamesReported) {
    for (const std::string key : {"walkableLayers", "passableLayers"}) {
        SCOPED_TRACE(key);
        const std::string message = "'" + key + "' names an unknown layer: \"Lava\"";
        std::vector<std::string> problems;
        json doc;
        doc[key] = {"Ground", "Lava"};
        NavSettings s = NavSettings::FromJson(doc, NavSettings::Defaults(), problems);
        // The list replaces the default and does not add to it: walkableLayers starts as layers 0
        // and 3 and ends as 3 alone. The unknown name is dropped and the known one still counts.
        EXPECT_EQ(key == "walkableLayers" ? s.walkableLayers : s.passableLayers, LayerMask::Of(3));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(message), std::string::npos);
    }
}

TEST(NavSettings, FilesAreOptionalAndBrokenOnesLogged) {
    auto dir = std::filesystem::temp_directory_path() / "nav_settings_test";
    std::filesystem::create_directories(dir);
    LogCapture log;
    NavSettings missing = NavSettings::LoadFile(dir / "absent.json");
    EXPECT_FLOAT_EQ(missing.cellSize, 0.25f);
    EXPECT_EQ(log.ErrorCount(), 0);

    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadFile reads it.
    std::ofstream(dir / "broken.json") << "{ cellSize: ";
    NavSettings broken = NavSettings::LoadFile(dir / "broken.json");
    EXPECT_FLOAT_EQ(broken.cellSize, 0.25f);
    EXPECT_EQ(log.ErrorCount(), 1);

    std::ofstream(dir / "coarse.json") << R"({"cellSize": 0.5, "agentRadius": "wide"})";
    NavSettings coarse = NavSettings::LoadFile(dir / "coarse.json");
    EXPECT_FLOAT_EQ(coarse.cellSize, 0.5f);
    EXPECT_FLOAT_EQ(coarse.agentRadius, 0.4f);
    // The capture adds up over the whole test: one error from the broken file and one from the bad
    // radius here.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("'agentRadius' must be a number"));
    std::filesystem::remove_all(dir);
}

// The project's file keeps the defaults except where the levels need otherwise: a slimmer
// agent, so the 1.2 m doorways keep a walkable lane, and doors left out of the bake.
TEST(NavSettings, TheProjectsFileHoldsTheDefaultsAndWhatTheLevelsNeed) {
    LogCapture log;
    NavSettings s = NavSettings::LoadFile(std::filesystem::path(PROJECT_SOURCE_DIR) / "assets" /
                                          "settings" / "navigation.json");
    NavSettings d = NavSettings::Defaults();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FLOAT_EQ(s.cellSize, d.cellSize);
    // This also proves that the file was found, because a missing file gives plain defaults
    // without an error. Only the direction is checked, so the radius can be tuned without touching
    // the test.
    EXPECT_LT(s.agentRadius, d.agentRadius);
    EXPECT_EQ(s.walkableLayers, d.walkableLayers);
    // Compared for equality, so making a further layer passable in the project's file fails here
    // until this line is changed as well.
    EXPECT_EQ(s.passableLayers, LayerMask::GetMask({"Interactable"}));
}
