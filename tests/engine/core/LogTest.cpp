#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureRecordsLinesWithTheirLevelWhileAlive) {
    {
        LogCapture capture;
        Log::Info("Checking swear count");
        Log::Error("pushString is null.");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "swear"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "pushString"));
        EXPECT_FALSE(capture.Contains(LogLevel::Warning, "pushString"));
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.Lines().size(), 1u);
}
