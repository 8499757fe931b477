/*
 * Checks how the four ad links are read from JSON: the default file, a table of broken files, and
 * a file named by the environment variable. The fixture uses one temporary file per process and
 * notes the variable before each test. Afterwards it puts the variable back and reloads, because
 * the current links are shared by the whole process. LoadFile is tested directly with an output
 * object, while the override goes through Reload and Current.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdLinks.h"

namespace {

class Links : public ::testing::Test {
protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("ad-links-" + std::to_string(::getpid()) + ".json");
        // The text is copied into a string because a later setenv may invalidate the pointer
        // getenv returned. An unset variable leaves the optional empty, so TearDown can tell it
        // from one set to an empty text.
        if (const char* given = std::getenv(AdLinks::kOverrideVariable)) before = given;
    }
    void TearDown() override {
        std::filesystem::remove(file);
        if (before)
            setenv(AdLinks::kOverrideVariable, before->c_str(), 1);
        else
            unsetenv(AdLinks::kOverrideVariable);
        // Must come after the variable is restored, or the reload would pick up the test's own
        // file name again.
        AdLinks::Reload();
    }
    void Write(const std::string& text) { std::ofstream(file) << text; }
    std::filesystem::path file;
    std::optional<std::string> before;
};

TEST_F(Links, TheBuildsFileHoldsFourWebLinks) {
    AdLinks links;
    std::string error;
    ASSERT_TRUE(AdLinks::LoadFile(AdLinks::DefaultFile(), links, error)) << error;
    for (const std::string* link : {&links.adSettings, &links.infoRecord, &links.ipEcho})
        EXPECT_TRUE(link->starts_with("https://")) << *link;
    EXPECT_TRUE(links.geoLocationBase.ends_with("/"));
}

TEST_F(Links, BrokenFilesAreRefusedWithFileAndKey) {
    // Three valid members without braces, so a case can close the object there or append its own
    // geoLocationBase.
    const char* good =
        R"("adSettings":"http://127.0.0.1:1/a","infoRecord":"http://127.0.0.1:1/b","ipEcho":"http://127.0.0.1:1/ip")";
    struct Case {
        std::string text;
        const char* said;
    } cases[] = {
        {"[1]", "expected a JSON object"},
        {"{", "not valid JSON"},
        {std::string("{") + good + "}", "\"geoLocationBase\": expected an http or https link"},
        {std::string("{") + good + R"(,"geoLocationBase":"http://127.0.0.1:1/geo"})",
         "\"geoLocationBase\": must end with \"/\""},
        {std::string("{") + good + R"(,"geoLocationBase":"file:///etc/"})",
         "\"geoLocationBase\": expected an http or https link"},
        {R"({"adSettings":7})", "\"adSettings\": expected an http or https link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        AdLinks links;
        // A marker that a refused file must not overwrite. Several cases carry a valid ipEcho and
        // fail only on geoLocationBase, so a loader that filled the output key by key would be
        // caught here.
        links.ipEcho = "kept";
        std::string error;
        EXPECT_FALSE(AdLinks::LoadFile(file, links, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(links.ipEcho, "kept");
    }
}

TEST_F(Links, ARunCanNameItsOwnFileAndABrokenOneLeavesNoLinks) {
    Write(R"({"adSettings":"http://127.0.0.1:5/s","infoRecord":"http://127.0.0.1:5/i",
              "ipEcho":"http://127.0.0.1:5/ip","geoLocationBase":"http://127.0.0.1:5/g/"})");
    setenv(AdLinks::kOverrideVariable, file.c_str(), 1);
    AdLinks::Reload();
    EXPECT_EQ(AdLinks::Current().ipEcho, "http://127.0.0.1:5/ip");
    Write(R"({"adSettings":"https://elsewhere.example/s"})");
    AdLinks::Reload();
    // The capture opens after Reload, so the single line counted comes from the two Current calls
    // together: a broken file is reported once, not on each access. Its one valid link is dropped
    // as well.
    engine::LogCapture log;
    EXPECT_EQ(AdLinks::Current().adSettings, "");
    EXPECT_EQ(AdLinks::Current().geoLocationBase, "");
    EXPECT_EQ(log.Count("Ad links: " + file.string()), 1);
}

}  // namespace
