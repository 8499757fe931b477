// A fresh data folder per test with the store opened at <folder>/prefs.sqlite.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Paths.h"
#include "engine/prefs/Preferences.h"

namespace engine::test {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern must be a writable buffer and holds the
        // real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.sqlite";
        Paths::SetData(dir_);
        ASSERT_TRUE(Preferences::Open(file_));
    }

    void TearDown() override {
        // Closed before the folder is removed, so the store doesn't keep a deleted file open into
        // the next test.
        Preferences::Close();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

}  // namespace engine::test
