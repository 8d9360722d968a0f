// The streams in tests/fixtures/nrbf were written by an independent implementation of the format
// (saved-experiments files of the search designer; what they hold is checked where the game reads
// that file). Here, with no record of the game's: each stream reads into a graph that writes back
// to the very same bytes, the objects a stream shares stay one object, and bytes after the end
// record are ignored.
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

using engine::serial::NrbfGraph;
using engine::serial::NrbfObjectRef;
using engine::serial::NrbfReader;
using engine::serial::NrbfValue;
using engine::serial::NrbfWriter;

namespace {

// Each name stands for a pair of files, name.dat and name.expected.txt. A name added here is run
// through all the NrbfFixture tests.
const char* const FIXTURES[] = {"empty", "one-alpha", "mixed-shared", "unicode", "many"};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string FixturePath(const std::string& name, const char* suffix) {
    return std::string(MINDLAB_FIXTURES_DIR) + "/nrbf/" + name + suffix;
}

// How many places of the graph refer to each object.
std::map<std::uint32_t, int> References(const NrbfGraph& graph) {
    std::map<std::uint32_t, int> counts;
    auto count = [&](const NrbfValue& value) {
        if (const auto* ref = std::get_if<NrbfObjectRef>(&value)) ++counts[ref->index];
    };
    count(graph.root);
    for (const auto& object : graph.objects) {
        if (const auto* record = std::get_if<engine::serial::NrbfClass>(&object))
            for (const NrbfValue& member : record->members) count(member);
        if (const auto* array = std::get_if<engine::serial::NrbfArray>(&object))
            for (const NrbfValue& element : array->elements) count(element);
    }
    return counts;
}

}  // namespace

class NrbfFixture : public testing::TestWithParam<const char*> {};

TEST_P(NrbfFixture, GraphWrittenAgainGivesTheSameBytes) {
    const std::string name = GetParam();
    const auto bytes = ReadBytes(FixturePath(name, ".dat"));
    ASSERT_FALSE(bytes.empty()) << FixturePath(name, ".dat");
    const auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto written = NrbfWriter::Write(*graph);
    ASSERT_TRUE(written.Ok()) << written.ErrorMessage();
    EXPECT_EQ(*written, bytes);
}

TEST_P(NrbfFixture, EveryReferenceNamesAnObjectOfTheGraph) {
    const auto graph = NrbfReader::Read(ReadBytes(FixturePath(GetParam(), ".dat")));
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    ASSERT_TRUE(std::holds_alternative<NrbfObjectRef>(graph->root));
    for (const auto& [index, count] : References(*graph)) EXPECT_LT(index, graph->objects.size());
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
    // Two designs share one target, and two others one character array: each is one object of
    // the graph, referred to from both.
    const auto graph = NrbfReader::Read(ReadBytes(FixturePath("mixed-shared", ".dat")));
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    int shared = 0;
    for (const auto& [index, count] : References(*graph)) shared += count > 1 ? 1 : 0;
    EXPECT_GE(shared, 2);
    const auto alone = NrbfReader::Read(ReadBytes(FixturePath("one-alpha", ".dat")));
    ASSERT_TRUE(alone.Ok()) << alone.ErrorMessage();
    for (const auto& [index, count] : References(*alone)) EXPECT_EQ(count, 1) << "object " << index;
}

TEST(NrbfFixtures, BytesAfterTheEndRecordAreIgnored) {
    // The saved-experiments file is rewritten from its first byte without truncation, so an older,
    // longer stream may leave bytes behind the new one's end.
    const auto shorter = ReadBytes(FixturePath("one-alpha", ".dat"));
    auto bytes = shorter;
    const auto longer = ReadBytes(FixturePath("many", ".dat"));
    bytes.insert(bytes.end(), longer.begin() + static_cast<long>(bytes.size()), longer.end());
    const auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto written = NrbfWriter::Write(*graph);
    ASSERT_TRUE(written.Ok()) << written.ErrorMessage();
    EXPECT_EQ(*written, shorter);
}
