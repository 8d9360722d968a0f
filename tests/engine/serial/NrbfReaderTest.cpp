/*
 * Feeds byte streams to NrbfReader::Read and checks either the graph it gives or the text of its
 * error. The streams are built field by field with Bytes, or loaded from fixture files and then
 * cut short or overwritten. Where a graph is used, the result is tested for Ok() first, and a
 * class pointer is tested for null before its members are touched.
 */
#include "engine/serial/NrbfReader.h"

#include "tests/engine/serial/NrbfBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

using engine::serial::NrbfGraph;
using engine::serial::NrbfReader;
using nrbftest::Bytes;

namespace {

// A file that cannot be opened reads as an empty vector, not as an error; the truncation test
// asserts on that.
std::vector<std::uint8_t> Fixture(const char* name) {
    std::ifstream file(std::string(MINDLAB_FIXTURES_DIR) + "/nrbf/" + name + ".dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(NrbfReader, ReadsAClassWithItsMembersByOrderAndKind) {
    Bytes bytes;
    bytes.Header().Library(2).IntClass(1, 42).End();
    const auto graph = NrbfReader::Read(bytes.data);
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto* root = graph->ClassAt(graph->root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(graph->InfoOf(*root).name, "Box");
    EXPECT_EQ(graph->InfoOf(*root).libraryName, "Lib");
    // An empty optional is not equal to 42, so this one comparison checks both that the member
    // gave an Int32 and what its value is.
    EXPECT_EQ(NrbfGraph::PrimitiveAt<std::int32_t>(root->members[0]), 42);
}

TEST(NrbfReader, ReadsClassesWithoutMemberTypesAndTypedPrimitives) {
    // A class whose members are declared by name only carries each value as a record.
    Bytes bytes;
    // Record 3 holds the object id 1, the class name, the count 3 with the three names, and last
    // the library id 2. The values follow in the order of the names, each opening with its own
    // record type. The double goes low half first: 0x51EB851F then 0x40091EB8 make
    // 0x40091EB851EB851F, which is 3.14.
    bytes.Header().Library(2)
        .Byte(3).Int32(1).String("Loose").Int32(3).String("a").String("b").String("c").Int32(2)
        .Byte(8).Byte(6).Int32(0x51EB851F).Int32(0x40091EB8)  // MemberPrimitiveTyped Double 3.14
        .Byte(6).Int32(2).String("text")
        .Byte(9).Int32(2)  // the same string again, by reference
        .End();
    const auto graph = NrbfReader::Read(bytes.data);
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    const auto* root = graph->ClassAt(graph->root);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(graph->InfoOf(*root).hasMemberTypes);
    ASSERT_TRUE(NrbfGraph::PrimitiveAt<double>(root->members[0]).has_value());
    EXPECT_DOUBLE_EQ(*NrbfGraph::PrimitiveAt<double>(root->members[0]), 3.14);
    EXPECT_EQ(*graph->StringAt(root->members[1]), "text");
    // Equal values here mean that the reference was resolved to the string object already read,
    // not to a second copy of it.
    EXPECT_EQ(root->members[1], root->members[2]);
}

TEST(NrbfReader, RefusesMalformedAndHostileStreams) {
    struct Case {
        const char* what;
        Bytes bytes;
        // Part of the expected error text, so a stream refused for some other reason still fails
        // its case.
        const char* message;
    };
    // The innermost class gets a null as its member and the stream has an end record, so the depth
    // of 1000 is what remains to be refused.
    const auto deep = [] {
        Bytes b;
        b.Header().Library(2);
        // Each class holds one member of any type, given inline as the next class.
        for (int i = 0; i < 1000; ++i) b.Byte(5).Int32(i + 1).String("Node").Int32(1).String("next").Byte(2).Int32(2);
        return b.Byte(10).End();
    }();
    // The length bytes FF FF FF 07 carry seven bits each and make 16777215, far more than the
    // stream holds; five bytes ending in 7F need 35 bits and leave the range of a 32-bit length.
    // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits. C3 opens a two-byte character that
    // 41 cannot continue.
    const Case cases[] = {
        {"empty", Bytes{}, "ends inside a record"},
        {"no header", Bytes{}.Byte(5).Int32(1), "does not start with a stream header"},
        {"other version", Bytes{}.Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End(), "unsupported format version"},
        {"no end record", Bytes{}.Header().Library(2).IntClass(1, 1), "ends inside a record"},
        {"string longer than the stream", Bytes{}.Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07),
         "ends inside a record"},
        {"string length of five full bytes", Bytes{}.Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F),
         "string length out of range"},
        {"huge primitive array", Bytes{}.Header().Byte(15).Int32(1).Int32(0x7FFFFFFF).Byte(8).End(),
         "longer than the stream"},
        {"negative array length", Bytes{}.Header().Byte(15).Int32(1).Int32(-5).Byte(8).End(), "negative array length"},
        {"huge null array", Bytes{}.Header().Byte(16).Int32(1).Int32(0x7FFFFFFF).Byte(14).Int32(0x7FFFFFFF).End(),
         "more values than its size allows"},
        {"huge rectangular array", Bytes{}.Header().Byte(7).Int32(1).Byte(2).Int32(2).Int32(65536).Int32(65536).Byte(2).End(),
         "more values than its size allows"},
        {"nulls past the array's end", Bytes{}.Header().Byte(16).Int32(1).Int32(2).Byte(13).Byte(3).End(),
         "past the end of its array"},
        {"reference to a missing object", Bytes{}.Header().Byte(16).Int32(1).Int32(1).Byte(9).Int32(7).End(),
         "reference to object 7"},
        {"missing root", Bytes{}.Header(5).Library(2).IntClass(1, 1).End(), "root object 5 is missing"},
        {"unknown record type", Bytes{}.Header().Byte(0x20).End(), "unexpected record type 32"},
        {"null between objects", Bytes{}.Header().Byte(10).End(), "unexpected record type 10"},
        {"duplicate object id", Bytes{}.Header().Library(2).IntClass(1, 1).IntClass(1, 2).End(), "object id 1 used twice"},
        {"unknown library", Bytes{}.Header().IntClass(1, 1).End(), "unknown library 2"},
        {"class of an unknown object", Bytes{}.Header().Byte(1).Int32(1).Int32(9).End(), "class of object 9 is not known"},
        {"unknown primitive type", Bytes{}.Header().Byte(15).Int32(1).Int32(1).Byte(4).End(), "unknown primitive type 4"},
        {"unknown member type", Bytes{}.Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(9).Int32(2).End(),
         "unknown member type 9"},
        {"invalid character", Bytes{}.Header().Byte(15).Int32(1).Int32(1).Byte(3).Byte(0xC3).Byte(0x41).End(),
         "invalid character encoding"},
        {"member count beyond the stream", Bytes{}.Header().Library(2).Byte(5).Int32(1).String("C").Int32(100000000).End(),
         "ends inside a record"},
        {"nesting without end", deep, "nested too deeply"},
    };
    for (const Case& c : cases) {
        const auto graph = NrbfReader::Read(c.bytes.data);
        // Stops the whole test at the first stream that is accepted, since there is no error
        // message to compare then.
        ASSERT_FALSE(graph.Ok()) << c.what;
        EXPECT_NE(graph.ErrorMessage().find(c.message), std::string::npos) << c.what << ": " << graph.ErrorMessage();
    }
}

TEST(NrbfReader, RefusesEveryTruncationOfARealStream) {
    for (const char* name : {"mixed-shared", "unicode"}) {
        const auto bytes = Fixture(name);
        // Without this check a missing fixture would give a loop of zero rounds and a passing
        // test.
        ASSERT_FALSE(bytes.empty());
        // Stops one byte short of the full size, because the whole stream is valid and would be
        // accepted.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const std::span<const std::uint8_t> cut(bytes.data(), size);
            EXPECT_FALSE(NrbfReader::Read(cut).Ok()) << name << " cut at " << size;
        }
    }
}

TEST(NrbfReader, SurvivesCorruptedStreams) {
    // Not a proof of safety (the fuzz target is), but every corrupted stream must give a result.
    const auto original = Fixture("mixed-shared");
    // The fixed seed makes a failing round repeatable. The raw generator output is used because
    // its sequence is set by the standard, while that of the library distributions is not.
    std::mt19937 random(1234);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        auto bytes = original;
        // Gives 1 to 4 overwritten bytes. A position can come up twice and a new byte can equal
        // the old one, so a round may change less, or nothing.
        const int flips = 1 + round % 4;
        for (int i = 0; i < flips; ++i) {
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        }
        if (!NrbfReader::Read(bytes).Ok()) ++refused;
    }
    // The bound is low on purpose of the data: a changed number or letter can leave a stream that
    // still reads well, so no single round has to be refused.
    EXPECT_GT(refused, 0);
}
