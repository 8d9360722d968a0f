/*
 * Builds object graphs in memory, writes them with NrbfWriter and, where writing should succeed,
 * reads the bytes back with NrbfReader to compare the two graphs. Some tests also look for exact
 * byte sequences, because a round trip alone would not show which form was chosen. A graph is
 * built bottom up: class infos and objects are added first, the values returned for them become
 * members of others, and root is set last. Cycles need one extra step, patching a member once the
 * object it refers to exists. Graphs that cannot be written must give an error message.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/NrbfReader.h"
#include "tests/engine/serial/NrbfBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using engine::serial::NrbfArray;
using engine::serial::NrbfArrayKind;
using engine::serial::NrbfBinaryArrayType;
using engine::serial::NrbfDateTime;
using engine::serial::NrbfDecimal;
using engine::serial::NrbfGraph;
using engine::serial::NrbfMemberType;
using engine::serial::NrbfPrimitive;
using engine::serial::NrbfPrimitiveValue;
using engine::serial::NrbfReader;
using engine::serial::NrbfTimeSpan;
using engine::serial::NrbfValue;
using engine::serial::NrbfWriter;

namespace {

// Reports a failure without ending the test, since the fatal gtest assertions cannot be used in a
// function that returns a value. An empty vector then stands for the failed write.
std::vector<std::uint8_t> WriteOk(const NrbfGraph& graph) {
    auto written = NrbfWriter::Write(graph);
    EXPECT_TRUE(written.Ok()) << written.ErrorMessage();
    return written.Ok() ? *written : std::vector<std::uint8_t>{};
}

// On failure the caller gets an empty graph, so the tests check the pointers they look up in it
// before using them.
NrbfGraph ReadOk(const std::vector<std::uint8_t>& bytes) {
    auto graph = NrbfReader::Read(bytes);
    EXPECT_TRUE(graph.Ok()) << graph.ErrorMessage();
    return graph.Ok() ? std::move(*graph) : NrbfGraph{};
}

// Finds the needle as one unbroken run of bytes, at whatever position it starts.
bool Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

}  // namespace

TEST(NrbfWriter, WritesEveryPrimitiveTypeSoThatItReadsBack) {
    NrbfGraph graph;
    // The graph keeps the text of a decimal in its own list; NrbfDecimal{0} below refers to this
    // first entry.
    graph.decimals.push_back("79228162514264337593543950335");
    const std::vector<NrbfPrimitiveValue> values = {
        true, std::uint8_t{200}, char16_t{u'Ж'}, NrbfDecimal{0}, -2.5e300, std::int16_t{-12345},
        std::int32_t{std::numeric_limits<std::int32_t>::min()}, std::int64_t{-9000000000000LL}, std::int8_t{-7},
        0.1f, NrbfTimeSpan{-864000000000LL}, NrbfDateTime{0x48D7C1D2E3F4A5B6ULL}, std::uint16_t{65535},
        std::uint32_t{4000000000U}, std::uint64_t{18000000000000000000ULL},
    };
    engine::serial::NrbfClassInfo info{"AllPrimitives", "Lib", {}, {}, true};
    std::vector<NrbfValue> members;
    for (const auto& value : values) {
        // Names are taken from the count so far: m0, m1 and so on. Names, types and values are
        // added together because the writer matches them by position.
        info.memberNames.push_back("m" + std::to_string(info.memberNames.size()));
        info.memberTypes.push_back(NrbfMemberType::Primitive(engine::serial::PrimitiveTypeOf(value)));
        members.emplace_back(value);
    }
    // The same values once more as typed primitives in an array of objects.
    NrbfArray objects;
    objects.kind = NrbfArrayKind::SingleObject;
    objects.lengths = {static_cast<std::int32_t>(values.size())};
    for (const auto& value : values) objects.elements.emplace_back(value);
    info.memberNames.push_back("objects");
    info.memberTypes.push_back(NrbfMemberType::ObjectArray());
    // The array becomes the last member, after the 15 primitives, which is why the read side looks
    // for it with members.back().
    members.push_back(graph.AddObject(objects));

    graph.root = graph.AddClass(graph.AddClassInfo(info), members);
    const NrbfGraph back = ReadOk(WriteOk(graph));
    const auto* root = back.ClassAt(back.root);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->members.size(), values.size() + 1);
    const auto* array = back.ArrayAt(root->members.back());
    ASSERT_NE(array, nullptr);
    // A decimal's text is kept beside the values; compare the text it refers to.
    const auto text = [&back](const NrbfValue& value) -> NrbfPrimitiveValue {
        // Reading builds a new list of decimal texts, so an index there need not equal the one
        // used here. The text itself is checked, then index 0 is returned so that the comparison
        // with the original value holds.
        const auto& primitive = std::get<NrbfPrimitiveValue>(value);
        if (const auto* decimal = std::get_if<NrbfDecimal>(&primitive)) {
            EXPECT_EQ(back.decimals.at(decimal->textIndex), "79228162514264337593543950335");
            return NrbfDecimal{0};
        }
        return primitive;
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(text(root->members[i]), values[i]) << "member " << i;
        EXPECT_EQ(text(array->elements[i]), values[i]) << "element " << i;
    }
}

TEST(NrbfWriter, WritesRunsOfNullsInTheirShortestForm) {
    struct Case {
        std::size_t nulls;
        std::vector<std::uint8_t> record;
    };
    // One null takes a single byte, 2 to 255 take a marker and a one-byte count, and longer runs
    // take a marker and a four-byte count, lowest byte first. 255 and 256 lie on the two sides of
    // that switch. 70000 is 0x11170, hence the bytes 70 11 01 00.
    const Case cases[] = {
        {1, {10}},
        {2, {13, 2}},
        {255, {13, 255}},
        {256, {14, 0, 1, 0, 0}},
        {70000, {14, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        NrbfGraph graph;
        // A default NrbfValue is null, so this makes the whole run at once. The string added after
        // it shows that the reader moved on by exactly the right number of places.
        std::vector<NrbfValue> elements(c.nulls);
        elements.push_back(graph.AddString("last"));
        NrbfArray array;
        array.kind = NrbfArrayKind::SingleString;
        array.elementType = NrbfMemberType::String();
        array.lengths = {static_cast<std::int32_t>(elements.size())};
        array.elements = std::move(elements);
        graph.root = graph.AddObject(std::move(array));
        const auto bytes = WriteOk(graph);
        EXPECT_TRUE(Contains(bytes, c.record)) << c.nulls;
        const NrbfGraph back = ReadOk(bytes);
        const auto* read = back.ArrayAt(back.root);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->elements.size(), c.nulls + 1);
        EXPECT_TRUE(NrbfGraph::IsNull(read->elements[c.nulls - 1]));
        EXPECT_EQ(*back.StringAt(read->elements.back()), "last");
    }
}

TEST(NrbfWriter, WritesASharedObjectOnceAndReferencesItAfter) {
    NrbfGraph graph;
    const auto box = graph.AddClassInfo({"Box", "Lib", {"value"}, {NrbfMemberType::Primitive(NrbfPrimitive::Int32)}});
    const NrbfValue shared = graph.AddClass(box, {NrbfGraph::Primitive(std::int32_t{7})});
    const NrbfValue name = graph.AddString("shared name");
    const auto pair = graph.AddClassInfo({"Pair", "Lib", {"a", "b", "c", "d"},
                                          {NrbfMemberType::Class("Box", "Lib"), NrbfMemberType::Class("Box", "Lib"),
                                           NrbfMemberType::String(), NrbfMemberType::String()}});
    // Each value is used twice, so the members are two references to one box and two to one
    // string.
    graph.root = graph.AddClass(pair, {shared, shared, name, name});
    const auto bytes = WriteOk(graph);
    const std::string text(bytes.begin(), bytes.end());
    // The first and last places where the text is found must be the same.
    EXPECT_EQ(text.find("shared name"), text.rfind("shared name")) << "the string is written once";
    const NrbfGraph back = ReadOk(bytes);
    const auto* root = back.ClassAt(back.root);
    ASSERT_NE(root, nullptr);
    // References compare equal when they name the same object, so this tests identity, not just
    // equal content.
    EXPECT_EQ(root->members[0], root->members[1]);
    EXPECT_EQ(root->members[2], root->members[3]);
    // The three objects are the box, the string and the pair; a duplicated box or string would
    // raise the count.
    EXPECT_EQ(back.objects.size(), 3u);
}

TEST(NrbfWriter, KeepsCharactersOutsideTheBasicPlaneInCharacterArrays) {
    NrbfGraph graph;
    // The array length counts UTF-16 units, not characters or bytes: a, the two halves of the
    // pair, the lone surrogate and z make 5, though they take 9 bytes once encoded.
    graph.root = graph.AddCharArray(u"a\U0001F600\xD800z");
    const auto bytes = WriteOk(graph);
    // The pair is one four-byte sequence; the lone surrogate cannot be encoded and becomes U+FFFD.
    EXPECT_TRUE(Contains(bytes, {5, 0, 0, 0, 3, 'a', 0xF0, 0x9F, 0x98, 0x80, 0xEF, 0xBF, 0xBD, 'z'}));
    EXPECT_EQ(ReadOk(bytes).CharsAt(ReadOk(bytes).root), std::u16string(u"a\U0001F600\xFFFDz"));
}

TEST(NrbfWriter, WritesRectangularAndOffsetArrays) {
    NrbfGraph graph;
    NrbfArray array;
    array.kind = NrbfArrayKind::Binary;
    array.arrayType = NrbfBinaryArrayType::RectangularOffset;
    // There is one length and one lower bound per dimension. Two rows of three need 2 * 3 = 6
    // elements, kept in one flat list. With these bounds the first index runs from 1 to 2 and the
    // second from -1 to 1.
    array.lengths = {2, 3};
    array.lowerBounds = {1, -1};
    array.elementType = NrbfMemberType::Primitive(NrbfPrimitive::Int16);
    for (std::int16_t i = 0; i < 6; ++i) array.elements.push_back(NrbfGraph::Primitive(i));
    graph.root = graph.AddObject(array);
    const NrbfGraph back = ReadOk(WriteOk(graph));
    const auto* read = back.ArrayAt(back.root);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->lengths, array.lengths);
    EXPECT_EQ(read->lowerBounds, array.lowerBounds);
    EXPECT_EQ(read->elements, array.elements);
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    struct Case {
        const char* what;
        NrbfGraph graph;
        const char* message;
    };
    // Each block below builds a graph with one thing wrong and moves it into the list; the loop at
    // the end expects the matching message for each.
    std::vector<Case> cases;
    {
        NrbfGraph graph;
        // The root has to refer to an object, so a bare number is refused.
        graph.root = NrbfGraph::Primitive(1);
        cases.push_back({"primitive root", std::move(graph), "root is not an object"});
    }
    {
        NrbfGraph graph;
        const auto box = graph.AddClassInfo({"Box", "Lib", {"value"}, {NrbfMemberType::Primitive(NrbfPrimitive::Int32)}});
        // The class declares one member, but the object is given none.
        graph.root = graph.AddClass(box, {});
        cases.push_back({"missing member", std::move(graph), "does not have the class's members"});
    }
    {
        NrbfGraph graph;
        const auto box = graph.AddClassInfo({"Box", "Lib", {"value"}, {NrbfMemberType::Primitive(NrbfPrimitive::Int32)}});
        // The member is declared as Int32, but the value is a float; the writer does not convert
        // it.
        graph.root = graph.AddClass(box, {NrbfGraph::Primitive(2.5f)});
        cases.push_back({"wrong primitive", std::move(graph), "is not one"});
    }
    {
        NrbfGraph graph;
        const auto box = graph.AddClassInfo({"Box", "Lib", {"next"}, {NrbfMemberType::Object()}});
        // The graph ends up with a single object, at index 0, so index 99 refers to nothing.
        graph.root = graph.AddClass(box, {engine::serial::NrbfObjectRef{99}});
        cases.push_back({"dangling reference", std::move(graph), "points past the objects"});
    }
    {
        // A value type that holds itself cannot be written inline.
        NrbfGraph graph;
        const auto node = graph.AddClassInfo({"Node", "Lib", {"next"}, {NrbfMemberType::Object()}});
        // The reference to the node exists only once it has been added, so it starts with a null
        // member and is patched to point to itself. It was added first, which makes it objects[0].
        const NrbfValue self = graph.AddValueType(node, {NrbfValue{}});
        std::get<engine::serial::NrbfClass>(graph.objects[0]).members[0] = self;
        const auto holder = graph.AddClassInfo({"Holder", "Lib", {"node"}, {NrbfMemberType::Class("Node", "Lib")}});
        // Writing the holder leads to the node, whose contents would have to be placed inside
        // themselves again and again; the depth limit ends this with an error.
        graph.root = graph.AddClass(holder, {self});
        cases.push_back({"value type cycle", std::move(graph), "nested too deeply"});
    }
    for (const Case& c : cases) {
        const auto written = NrbfWriter::Write(c.graph);
        ASSERT_FALSE(written.Ok()) << c.what;
        EXPECT_NE(written.ErrorMessage().find(c.message), std::string::npos) << c.what << ": " << written.ErrorMessage();
    }
}

TEST(NrbfWriter, WritesAndReadsObjectsThatReferToEachOther) {
    NrbfGraph graph;
    const auto node = graph.AddClassInfo({"Node", "Lib", {"next"}, {NrbfMemberType::Class("Node", "Lib")}});
    // The first node gets a null for now, because the second does not exist yet. Once it does, the
    // null is replaced, which closes the loop first -> second -> first.
    const NrbfValue first = graph.AddClass(node, {NrbfValue{}});
    const NrbfValue second = graph.AddClass(node, {first});
    std::get<engine::serial::NrbfClass>(graph.objects[0]).members[0] = second;
    graph.root = first;
    const NrbfGraph back = ReadOk(WriteOk(graph));
    // Unlike the value type cycle above, this one can be written: class objects may be named by
    // reference, so the loop ends at an object already known and no third one appears.
    ASSERT_EQ(back.objects.size(), 2u);
    const auto* a = back.ClassAt(back.root);
    ASSERT_NE(a, nullptr);
    const auto* b = back.ClassAt(a->members[0]);
    ASSERT_NE(b, nullptr);
    // Following next twice must lead back to the very object that is the root.
    EXPECT_EQ(b->members[0], back.root);
}
