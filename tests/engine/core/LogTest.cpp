/*
 * Checks the three parts of logging: a capture that holds lines for tests, the cut applied to an
 * overlong line, and the file sink that rotates by size. The last test joins two of them, as the
 * sink cuts a line before writing it.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;

TEST(Log, CaptureRecordsLinesWithTheirLevelWhileAlive) {
    {
        LogCapture capture;
        Log::Info("Checking swear count");
        Log::Error("pushString is null.");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "swear"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "pushString"));
        // The same text under another level does not match.
        EXPECT_FALSE(capture.Contains(LogLevel::Warning, "pushString"));
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.Lines().size(), 1u);
}

TEST(Log, ALineOverFourKilobytesIsCutAtACharacterWithItsLength) {
    EXPECT_EQ(CutLongLine("short"), "short");
    const std::string exact(MAX_LINE_BYTES, 'x');
    EXPECT_EQ(CutLongLine(exact), exact);
    // The limit is 4096 bytes, so one more is cut. The number given is the length before the cut.
    EXPECT_EQ(CutLongLine(exact + "y"), exact + "… (4097 bytes)");
    // "é" is two bytes; the cut may not split it.
    const std::string accented = std::string(MAX_LINE_BYTES - 1, 'x') + "é" + "tail";
    // 4095 + 2 + 4 = 4101 bytes. The accented letter would take bytes 4096 and 4097, so the cut
    // moves back to 4095.
    EXPECT_EQ(CutLongLine(accented), std::string(MAX_LINE_BYTES - 1, 'x') + "… (4101 bytes)");
}

TEST(Log, TheLogFileIsRotatedKeepingThreeOldFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test runs side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("mindlab-log-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "mindlab.log").string();
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    {
        FileLogSink sink(path, 100);
        // Each line is 50 bytes with its level and line break: two fit in a file.
        for (int i = 0; i < 12; ++i) sink.Write({LogLevel::Info, fmt::format("line {:02d} {}", i, std::string(31, '.'))});
        sink.Write({LogLevel::Error, std::string(5000, 'z')});
    }
    const std::string current = read(path);
    EXPECT_EQ(current, "[error] " + std::string(MAX_LINE_BYTES, 'z') + "… (5000 bytes)\n");
    EXPECT_NE(read(path + ".1").find("line 11"), std::string::npos);
    EXPECT_NE(read(path + ".1").find("line 10"), std::string::npos);
    EXPECT_NE(read(path + ".2").find("line 08"), std::string::npos);
    EXPECT_NE(read(path + ".3").find("line 06"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".4"));
    // A new sink carries on from the size already in the file.
    {
        // The file is already past 100 bytes, so the first write rotates it. A sink counting from
        // 0 would have appended.
        FileLogSink sink(path, 100);
        sink.Write({LogLevel::Info, "more"});
    }
    EXPECT_NE(read(path + ".1").find("zzz"), std::string::npos);
    EXPECT_EQ(read(path), "[info] more\n");
    fs::remove_all(folder);
}
