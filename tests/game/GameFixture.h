// A fresh engine and a private preferences file for every game test.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"

namespace game_testing {

class GameTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps the tests of one run apart.
        prefsFile = std::filesystem::temp_directory_path() /
                    ("game-test-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        // A file left by an earlier run would bring its stored values into this test.
        std::filesystem::remove(prefsFile);
        engine::Preferences::Open(prefsFile);
    }
    void TearDown() override {
        // The engine goes down while the preferences are still open. The files are deleted only
        // after Close, with the -wal and -shm files SQLite may keep beside the database.
        EngineTest::TearDown();
        engine::Preferences::Close();
        std::filesystem::remove(prefsFile);
        std::filesystem::remove(prefsFile.string() + "-wal");
        std::filesystem::remove(prefsFile.string() + "-shm");
    }
    std::filesystem::path prefsFile;
};

}  // namespace game_testing
