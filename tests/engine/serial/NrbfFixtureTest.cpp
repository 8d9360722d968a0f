// The streams in tests/fixtures/nrbf were written by an independent implementation of the format;
// each expected.txt is what it read back. Both directions are checked against them.
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include "tests/engine/serial/SavedExperimentsModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using engine::serial::NrbfReader;
using engine::serial::NrbfWriter;
using namespace savedtest;

namespace {

// Each name stands for a pair of files, name.dat and name.expected.txt. A name added here is run
// through all the NrbfFixture tests.
const char* const FIXTURES[] = {"empty", "one-alpha", "mixed-shared", "unicode", "many"};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& path) {
    // Opened as binary so that line ends stay as stored, since the text is compared exactly.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string FixturePath(const std::string& name, const char* suffix) {
    return std::string(MINDLAB_FIXTURES_DIR) + "/nrbf/" + name + suffix;
}

// Takes the bytes to a graph, the graph to records, and the records to text. A failure on the way
// is returned as text too, so a comparison with the expected content fails and shows the reason.
std::string ReadAndPrint(const std::vector<std::uint8_t>& bytes) {
    const auto graph = NrbfReader::Read(bytes);
    if (!graph) return "read failed: " + graph.ErrorMessage();
    const auto saved = SavedExperimentsReader(*graph).Read();
    if (!saved) return "mapping failed: " + saved.ErrorMessage();
    return Print(*saved);
}

}  // namespace

class NrbfFixture : public testing::TestWithParam<const char*> {};

TEST_P(NrbfFixture, ReaderReadsTheExpectedContent) {
    const std::string name = GetParam();
    const auto bytes = ReadBytes(FixturePath(name, ".dat"));
    // Catches a missing fixture with its path, before it turns up as a confusing read failure.
    ASSERT_FALSE(bytes.empty()) << FixturePath(name, ".dat");
    EXPECT_EQ(ReadAndPrint(bytes), ReadText(FixturePath(name, ".expected.txt")));
}

// The graph goes straight from the reader to the writer, without the records between. It must
// therefore keep whatever the stream's layout depends on, including ids and order.
TEST_P(NrbfFixture, GraphWrittenAgainGivesTheSameBytes) {
    const std::string name = GetParam();
    const auto bytes = ReadBytes(FixturePath(name, ".dat"));
    const auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto written = NrbfWriter::Write(*graph);
    ASSERT_TRUE(written.Ok()) << written.ErrorMessage();
    EXPECT_EQ(*written, bytes);
}

// Here the graph is built anew from the records, so ids, order and sharing cannot simply be
// carried over from the one that was read.
TEST_P(NrbfFixture, RecordsWrittenByTheAppReadBackToTheSameContentAndLayout) {
    const std::string name = GetParam();
    const auto bytes = ReadBytes(FixturePath(name, ".dat"));
    const auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto saved = SavedExperimentsReader(*graph).Read();
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();

    const auto written = NrbfWriter::Write(SavedExperimentsWriter().Build(*saved));
    ASSERT_TRUE(written.Ok()) << written.ErrorMessage();
    // The content is compared before the bytes because a difference in printed text is far easier
    // to trace.
    EXPECT_EQ(ReadAndPrint(*written), ReadText(FixturePath(name, ".expected.txt")));
    // Built from records with the same type names, the stream has the other writer's exact layout:
    // same record kinds, object ids, order and sharing.
    EXPECT_EQ(*written, bytes);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NrbfFixture, testing::ValuesIn(FIXTURES),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest does not allow a hyphen in a parameter name, so
                             // one-alpha becomes onealpha. Names must still differ once the
                             // hyphens are gone.
                             std::erase(name, '-');
                             return name;
                         });

TEST(NrbfFixtures, SharedObjectsReadBackShared) {
    const auto graph = NrbfReader::Read(ReadBytes(FixturePath("mixed-shared", ".dat")));
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto saved = SavedExperimentsReader(*graph).Read();
    ASSERT_TRUE(saved.Ok());
    ASSERT_EQ(saved->shapeTests.items.size(), 2u);
    // One field must match between the two trials and another must differ, so a reader that merged
    // everything would fail as surely as one that shared nothing.
    EXPECT_EQ(saved->shapeTests.items[0]->curTarget, saved->shapeTests.items[1]->curTarget);
    EXPECT_NE(saved->shapeTests.items[0]->distractor, saved->shapeTests.items[1]->distractor);
    EXPECT_EQ(saved->alphaTests.items[1]->distractors, saved->alphaTests.items[2]->distractors);
}

TEST(NrbfFixtures, BytesAfterTheEndRecordAreIgnored) {
    // The saved-experiments file is rewritten from its first byte without truncation, so an older,
    // longer stream may leave bytes behind the new one's end.
    auto bytes = ReadBytes(FixturePath("one-alpha", ".dat"));
    const auto longer = ReadBytes(FixturePath("many", ".dat"));
    // Adds the longer stream's bytes from the offset where the short one ends, which is what
    // overwriting the start of that file would leave. The "many" fixture must be at least as long
    // as "one-alpha", or the range would start past its end.
    bytes.insert(bytes.end(), longer.begin() + static_cast<long>(bytes.size()), longer.end());
    EXPECT_EQ(ReadAndPrint(bytes), ReadText(FixturePath("one-alpha", ".expected.txt")));
}
