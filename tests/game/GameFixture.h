// A fresh engine and a private preferences file for every game test.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Paths.h"
#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"

namespace game_testing {

class GameTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefsFile = std::filesystem::temp_directory_path() /
                    ("game-test-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        std::filesystem::remove(prefsFile);
        engine::Preferences::Open(prefsFile);
        // Whatever a test writes to the data folder (analytics events) stays out of the
        // player's own.
        dataDir = prefsFile.parent_path() / (prefsFile.stem().string() + "-data");
        std::filesystem::remove_all(dataDir);
        engine::Paths::SetData(dataDir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Preferences::Close();
        std::filesystem::remove(prefsFile);
        std::filesystem::remove(prefsFile.string() + "-wal");
        std::filesystem::remove(prefsFile.string() + "-shm");
        engine::Paths::SetData({});
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path prefsFile;
    std::filesystem::path dataDir;
};

}  // namespace game_testing
