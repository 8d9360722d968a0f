/*
 * Checks how saved designs become bytes and come back, and what happens to the file on disk when a
 * save or a load goes wrong. Fixture streams are decoded, printed as text, compared with an
 * expected listing and encoded again. The file tests then save and load in temporary folders,
 * covering replacement, a write that fails, an unreadable file and a truncated one. Comparing
 * printed text makes differences in content readable, while comparing raw bytes shows that a file
 * was left untouched or written exactly.
 */
#include "game/search/saved/SavedExperimentsFile.h"

#include "engine/serial/JsonText.h"
#include "game/search/saved/CharText.h"
#include "game/search/saved/SavedExperimentsStream.h"
#include "tests/game/search/SearchSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace game;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps each byte as stored. A file that cannot be opened yields an empty vector and
// no error, which is why the fixture test first asserts that it got bytes.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opening the stream this way empties an existing file first, so a short content leaves nothing of
// a longer one behind.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reading in binary leaves line ends as they are, because Print ends its lines with a bare newline
// and the two texts are compared exactly.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The suffix includes its dot: "many" with ".dat" gives nrbf/many.dat under the fixtures folder, a
// path set when the tests are built.
fs::path Fixture(const std::string& name, const char* suffix) {
    return fs::path(MINDLAB_FIXTURES_DIR) / "nrbf" / (name + suffix);
}

// Gives a line part such as "[0.96,0.15,0.15,1] Hexagon True True": the colour in its shortest
// digits, the shape, then the shape and colour flags.
std::string PrintTarget(const ShapeTarget& target) {
    static const char* SHAPES[] = {"Triangle", "Square", "Pentagon", "Hexagon"};
    std::string out = "[";
    for (std::size_t i = 0; i < target.myCol.size(); ++i) {
        if (i) out += ",";
        engine::serial::JsonText::AppendShortest(out, target.myCol[i]);
    }
    out += "] ";
    // The enum value is the index, so this table must keep the order of Shapes, and a shape added
    // there needs a name here.
    out += SHAPES[static_cast<int>(target.MyShape())];
    out += target.shapeSet ? " True" : " False";
    out += target.colorSet ? " True" : " False";
    return out;
}

// The lines of a fixture's expected.txt.
std::string Print(const SavedExperiments& saved) {
    static const char* KINDS[] = {"Alphanumeric", "Shapes"};
    // The capacity is printed next to the size because it is part of the stored data: a stream
    // with the right designs but another capacity has to fail the comparison.
    std::string out = "shapes " + std::to_string(saved.shapeTests.size()) + " capacity " +
                      std::to_string(saved.shapeTests.capacity) + "\n";
    for (const auto& item : saved.shapeTests)
        out += "S|" + item.name + "|" + PrintTarget(item.curTarget) + "|" + PrintTarget(item.distractor) + "|" +
               std::to_string(item.numTrials) + "|" + KINDS[static_cast<int>(item.patternType)] + "\n";
    out += "alphas " + std::to_string(saved.alphaTests.size()) + " capacity " +
           std::to_string(saved.alphaTests.capacity) + "\n";
    for (const auto& item : saved.alphaTests)
        out += "A|" + item.name + "|" + Utf8FromChar(item.target) + "|" + Utf8FromUtf16(item.distractors) + "|" +
               std::to_string(item.numTrials) + "|" + KINDS[static_cast<int>(item.patternType)] + "\n";
    return out;
}

class SavedExperimentsFixture : public testing::TestWithParam<const char*> {};

TEST_P(SavedExperimentsFixture, StreamsOfTheOtherWriterReadAndWriteBackTheSameWay) {
    const std::string name = GetParam();
    const auto bytes = ReadBytes(Fixture(name, ".dat"));
    ASSERT_FALSE(bytes.empty());
    const auto decoded = SavedExperimentsStream::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorMessage();
    const std::string expected = ReadText(Fixture(name, ".expected.txt"));
    EXPECT_EQ(Print(*decoded), expected);

    // The second half goes the other way. The new stream is decoded again and must print the same
    // listing, which also covers the fixture whose bytes may differ.
    const auto encoded = SavedExperimentsStream::Encode(*decoded);
    ASSERT_TRUE(encoded.Ok()) << encoded.ErrorMessage();
    const auto again = SavedExperimentsStream::Decode(*encoded);
    ASSERT_TRUE(again.Ok()) << again.ErrorMessage();
    EXPECT_EQ(Print(*again), expected);
    // Our designs hold their targets and characters by value, so only a stream that shares no
    // object between designs comes out byte for byte as the other writer wrote it.
    if (name != "mixed-shared") {
        EXPECT_EQ(*encoded, bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SavedExperimentsFixture,
                         testing::Values("empty", "one-alpha", "mixed-shared", "unicode", "many"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphen is dropped: "one-alpha" becomes "onealpha".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(SavedExperimentsStream, DesignsWrittenFromTheRecordsReadBackTheSame) {
    SavedExperiments saved;
    ShapeTarget red;
    // These values check the number format as well: 0.96f must print as 0.96 and 1.0f as plain 1.
    red.myCol = {0.96f, 0.15f, 0.15f, 1.0f};
    red.SetMyShape(Shapes::Hexagon);
    red.shapeSet = red.colorSet = true;
    saved.shapeTests.Add({"Red \"hexagons\"", red, red, 12, PatternType::Shapes});
    // The name and the target both go beyond ASCII. The name is held as UTF-8, where such a letter
    // takes several bytes, while the target is a single UTF-16 unit.
    saved.alphaTests.Add({"Ünïcode", u'é', u"LT7", 8, PatternType::Alphanumeric});
    // An empty name is kept as it is and prints as nothing between two bars, giving "A||Q".
    saved.alphaTests.Add({"", u'Q', u"LT7", 30, PatternType::Alphanumeric});

    const auto bytes = SavedExperimentsStream::Encode(saved);
    ASSERT_TRUE(bytes.Ok()) << bytes.ErrorMessage();
    const auto back = SavedExperimentsStream::Decode(*bytes);
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(Print(*back), Print(saved));
    // The literal text is needed beside the comparison above: if Print left a field out, both of
    // its sides would still agree. Lists of one and of two designs both report a capacity of 4.
    EXPECT_EQ(Print(*back),
              "shapes 1 capacity 4\n"
              "S|Red \"hexagons\"|[0.96,0.15,0.15,1] Hexagon True True|[0.96,0.15,0.15,1] Hexagon True "
              "True|12|Shapes\n"
              "alphas 2 capacity 4\n"
              "A|Ünïcode|é|LT7|8|Alphanumeric\n"
              "A||Q|LT7|30|Alphanumeric\n");
    // Two designs were added to this list, and its version of 2 has to survive the round trip.
    EXPECT_EQ(back->alphaTests.version, 2);
}

TEST(SavedExperimentsFile, ASaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    support::TempDir temp;
    const fs::path path = SavedExperimentsFile::PathIn(temp.Path().string());
    // A longer stream first: the shorter one written after it must not keep its tail.
    WriteBytes(path, ReadBytes(Fixture("many", ".dat")));
    SavedExperiments saved;
    saved.alphaTests.Add({"Simple", u'M', u"O", 40, PatternType::Alphanumeric});
    ASSERT_TRUE(SavedExperimentsFile::Save(path, saved));
    const auto bytes = ReadBytes(path);
    // The file must equal a fresh encoding of the same records, so the save adds nothing before or
    // after the stream.
    const auto encoded = SavedExperimentsStream::Encode(saved);
    EXPECT_EQ(bytes, *encoded);
    // The whole folder is listed, so a temporary file left under whatever name would show up as a
    // second entry.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(temp.Path())) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"sp_experiments.dat"});
    const LoadResult loaded = SavedExperimentsFile::Load(path);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(loaded.saved.alphaTests.size(), 1u);
    EXPECT_EQ(loaded.saved.alphaTests.capacity, 4);
}

TEST(SavedExperimentsFile, AWriteThatCannotFinishLeavesTheOldFileAsItWas) {
    support::TempDir temp;
    // A name just short of the system's limit leaves no room for the temporary file's suffix, so
    // the new stream cannot be written beside it.
    const fs::path path = temp.Path() / std::string(250, 'e');
    const auto original = ReadBytes(Fixture("one-alpha", ".dat"));
    WriteBytes(path, original);
    // There is no scene in this test, so the capture must exist before Save for the error to be
    // recorded.
    engine::LogCapture logs;
    EXPECT_FALSE(SavedExperimentsFile::Save(path, SavedExperiments{}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Could not create"));
    // The old bytes must still be there in full: the save fails before it touches the target path.
    EXPECT_EQ(ReadBytes(path), original);
}

// Extends the search scene with a stream that cannot be decoded and a way to find the files that
// were moved aside.
struct CorruptScene : searchtest::SearchScene {
    std::vector<std::uint8_t> corrupt{0x00, 0x01, 0x02, 0x03, 'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'r', 'e', 'a', 'm'};

    // Only the start of the name is matched, because the rest varies from file to file. Directory
    // order is unspecified, so the tests index the result only when it holds a single file.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            if (entry.path().filename().string().starts_with("sp_experiments.dat.unreadable-")) found.push_back(entry.path());
        return found;
    }
};

TEST(SavedExperimentsFile, AnUnreadableFileIsKeptAsideBeforeASaveReplacesIt) {
    CorruptScene scene;
    // The fixture's first model was built while the folder had no such file. The corrupt one is
    // therefore written now, and ReloadModel makes a model that meets it.
    WriteBytes(scene.temp.File("sp_experiments.dat"), scene.corrupt);
    scene.ReloadModel();
    EXPECT_TRUE(scene.engine.Logs().Contains(engine::LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(scene.model->alphaExperiments.empty());

    // A shape save reads the file first, fails there, and writes nothing.
    ShapeTarget target;
    target.SetShape(Shapes::Triangle);
    target.SetColor({1, 0, 0, 1});
    scene.model->SaveShapeExperiment(target, target, 10);
    // The failed save must not leave the design in memory either, or the list would show something
    // that is not on disk.
    EXPECT_TRUE(scene.model->shapeExperiments.empty());
    EXPECT_EQ(ReadBytes(scene.temp.File("sp_experiments.dat")), scene.corrupt);
    EXPECT_TRUE(scene.AsideFiles().empty());

    // A letters-and-digits save writes the file anew, after moving the unreadable one aside.
    scene.engine.Logs().Clear();
    scene.model->SaveAlphaExperiment(u'T', u"L", 16);
    const auto aside = scene.AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), scene.corrupt) << "the student's old file is kept as it was";
    // The log was cleared before this save, so the message belongs to the move and not to the
    // earlier failed load. It names the new file, which tells the reader where the old data went.
    EXPECT_TRUE(scene.engine.Logs().Contains(engine::LogLevel::Error, aside[0].filename().string()));
    const LoadResult loaded = SavedExperimentsFile::Load(scene.temp.File("sp_experiments.dat"));
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(loaded.saved.alphaTests.size(), 1u);

    // A second unreadable file gets its own name beside the first.
    WriteBytes(scene.temp.File("sp_experiments.dat"), scene.corrupt);
    scene.model->SaveAlphaExperiment(u'T', u"L", 16);
    EXPECT_EQ(scene.AsideFiles().size(), 2u);
}

TEST(SavedExperimentsFile, ATruncatedStreamIsUnreadableNotPartlyRead) {
    support::TempDir temp;
    const fs::path path = SavedExperimentsFile::PathIn(temp.Path().string());
    auto bytes = ReadBytes(Fixture("mixed-shared", ".dat"));
    // Half a stream starts out valid and then breaks off, so the decoder meets good records before
    // it fails. The result must still be Unreadable with an error text.
    bytes.resize(bytes.size() / 2);
    WriteBytes(path, bytes);
    const LoadResult loaded = SavedExperimentsFile::Load(path);
    EXPECT_EQ(loaded.outcome, LoadOutcome::Unreadable);
    EXPECT_FALSE(loaded.error.empty());
    // An absent file has its own outcome, so a caller can tell a first start from damaged data.
    EXPECT_EQ(SavedExperimentsFile::Load(temp.File("absent.dat")).outcome, LoadOutcome::Missing);
}

}  // namespace
