// Whole-file writes: the new bytes replace the old at once, and a write that cannot finish leaves
// the old file and no stray temporary file.
#include "engine/files/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, AWriteCreatesOrReplacesTheWholeFileAndLeavesNothingElse) {
    support::TempDir temp;
    const fs::path path = temp.Path() / "outbox.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, "first", error)) << error;
    EXPECT_EQ(ReadText(path), "first");
    const std::string binary("\0\1\2 longer second", 18);
    ASSERT_TRUE(AtomicFile::Write(path, binary, error)) << error;
    EXPECT_EQ(ReadText(path), binary);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"outbox.json"});
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    support::TempDir temp;
    // No room for the temporary file's suffix within the system's limit on a name.
    const fs::path path = temp.Path() / std::string(250, 'n');
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(temp.Path() / "other", "x", error));
    { std::ofstream(path) << "old"; }
    EXPECT_FALSE(AtomicFile::Write(path, "new", error));
    EXPECT_NE(error.find("Could not create"), std::string::npos) << error;
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    EXPECT_EQ(ReadText(path), "old");

    // A filler that fails leaves no temporary file behind.
    const fs::path picture = temp.Path() / "shot.png";
    EXPECT_FALSE(AtomicFile::WriteWith(picture, [](const fs::path&) { return false; }, error));
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_EQ(Names(temp.Path()).size(), 2u);

    // A target in a folder that does not exist.
    EXPECT_FALSE(AtomicFile::Write(temp.Path() / "missing" / "file", "x", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(AtomicFile, AFillerWritesThroughItsOwnPathAndTheResultLandsInPlace) {
    support::TempDir temp;
    const fs::path path = temp.Path() / "dump.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteWith(path, [](const fs::path& own) {
        std::ofstream(own) << "{}";
        return own.filename().string().starts_with("dump.json.tmp-");
    }, error)) << error;
    EXPECT_EQ(ReadText(path), "{}");
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"dump.json"});
}

}  // namespace
