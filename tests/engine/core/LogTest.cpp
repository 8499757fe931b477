/*
 * Checks that a LogCapture sees only lines logged after it was built and counts errors by level,
 * not by wording.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

TEST(Log, CaptureSeesLinesWrittenWhileItLives) {
    Log::Info("before");
    LogCapture capture;
    Log::Info("Error fetching data: none");
    Log::Error("broken");
    EXPECT_TRUE(capture.Contains("fetching data"));
    EXPECT_FALSE(capture.Contains("before"));
    EXPECT_EQ(capture.ErrorCount(), 1);
}
