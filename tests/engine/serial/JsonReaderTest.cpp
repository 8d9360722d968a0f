/*
 * Checks how JsonReader turns text into records, through Read, which returns a new record, and
 * ReadInto, which fills one the caller already has. Good input is checked field by field or by
 * writing the record again with EngineJson. Bad input must give a failed result whose message
 * names the place and what was found there, or says that the text is not valid JSON. Chain, a
 * record type defined here, tests how deep nesting may go.
 */
#include "engine/serial/JsonReader.h"

#include "engine/serial/EngineJson.h"
#include "tests/engine/serial/SerialTestRecords.h"

#include <gtest/gtest.h>

using engine::serial::EngineJson;
using engine::serial::JsonReader;
using namespace serialtest;

TEST(JsonReader, ReadsARecordAndKeepsDefaultsForMissingOrNullMembers) {
    struct Case {
        const char* text;
        bool ok;
        const char* message;
    };
    // Neither a missing member nor a null one is an error; both leave the field at its default, so
    // ok stays false. The last case shows that an unknown member and surrounding blanks are passed
    // over.
    const Case cases[] = {
        {R"({"ok":true,"message":""})", true, ""},
        {R"({"ok":false,"message":"Class not found"})", false, "Class not found"},
        {R"({"message":"no ok member"})", false, "no ok member"},
        {R"({})", false, ""},
        {R"({"ok":null,"message":null})", false, ""},
        {R"( {"extra":[1,2,{"x":3}], "ok":true} )", true, ""},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<Reply>(c.text);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.ErrorMessage();
        EXPECT_EQ(result->ok, c.ok) << c.text;
        EXPECT_EQ(result->message, c.message) << c.text;
    }
}

TEST(JsonReader, RefusesTextThatIsNotJsonOrHasWrongTypes) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Types are not converted: neither "yes" nor 1 counts as a boolean. The expected texts are
    // fragments, looked for anywhere in the message.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"<html>502 Bad Gateway</html>", "not valid JSON"},
        {R"({"ok":true)", "not valid JSON"},
        {R"({"ok":"yes"})", "'ok': expected a boolean, found string"},
        {R"({"ok":1})", "'ok': expected a boolean, found number 1"},
        {R"({"message":42})", "'message': expected a string, found number 42"},
        {R"([true,"x"])", "expected an object, found array"},
        {R"("just text")", "expected an object, found string"},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<Reply>(c.text);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.ErrorMessage().find(c.message), std::string::npos) << c.text << " -> " << result.ErrorMessage();
    }
}

TEST(JsonReader, RefusesWrongTypesInsideNestedRecordsNamingThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The path counts array elements from 0, so a bad count in the second entry is reported at
    // entries[1].count. 3000000000 is a whole number but lies above 2147483647, the largest value
    // of a 32-bit int, so it gets the range message.
    const Case cases[] = {
        {R"({"entries":{"who":"sam"}})", "'entries': expected an array, found object"},
        {R"({"entries":[{"count":4},{"count":"4"}]})", "'entries[1].count': expected an integer"},
        {R"({"entries":[{"count":4.5}]})", "'entries[0].count': expected an integer"},
        {R"({"entries":[{"count":3000000000}]})", "'entries[0].count': expected an integer in range"},
        {R"({"entries":[{"seconds":true}]})", "'entries[0].seconds': expected a number, found boolean"},
        {R"({"entries":[7]})", "'entries[0]': expected an object, found number 7"},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<Diary>(c.text);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.ErrorMessage().find(c.message), std::string::npos) << c.text << " -> " << result.ErrorMessage();
    }
}

TEST(JsonReader, LeavesTheRecordUnchangedWhenTheTextIsRefused) {
    Diary wrapper;
    wrapper.entries.push_back({"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16});
    // The first entry is well formed and only the second fails, because 0 is not a boolean. The
    // old entry must survive, so a refused text may not leave a half-filled list behind.
    EXPECT_FALSE(JsonReader::ReadInto(R"({"entries":[{"who":"kim"},{"lit":0}]})", wrapper).Ok());
    ASSERT_EQ(wrapper.entries.size(), 1u);
    EXPECT_EQ(wrapper.entries[0].who, "sam");
}

TEST(JsonReader, ReadsBackWhatTheEngineJsonWriterWrote) {
    Diary wrapper;
    for (int i = 0; i < 5; ++i) {
        // The names hold a quote, a backslash, a non-ASCII letter and a newline, so both the
        // escaping and its reversal are exercised. The floats have no short decimal form, and the
        // counts run from 4 to 64.
        wrapper.entries.push_back({"p\"" + std::to_string(i) + "\\Ж\n", "E1", "0", i % 2 ? "Simple" : "Hard",
                                   0.1f * static_cast<float>(i) + 1e-7f, "Alphanumeric", i % 2 == 0,
                                   i % 3 == 0, 4 << i});
    }
    const std::string text = EngineJson::Write(wrapper);
    const auto back = JsonReader::Read<Diary>(text);
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    // Writing the read record again and comparing texts covers the fields of all five entries at
    // once; the checks below compare two values directly, without going through the writer.
    EXPECT_EQ(EngineJson::Write(*back), text);
    ASSERT_EQ(back->entries.size(), 5u);
    EXPECT_EQ(back->entries[3].seconds, wrapper.entries[3].seconds);
    EXPECT_EQ(back->entries[3].who, wrapper.entries[3].who);
}

TEST(JsonReader, ReadsEnumerationsAsIntegersOrNames) {
    const auto byNumber = JsonReader::Read<Day>(R"({"kind":3})");
    ASSERT_TRUE(byNumber.Ok());
    EXPECT_EQ(byNumber->kind, Weather::Snowy);
    const auto byName = JsonReader::Read<Day>(R"({"kind":"Windy"})");
    ASSERT_TRUE(byName.Ok());
    EXPECT_EQ(byName->kind, Weather::Windy);
    // A name the enumeration does not have is refused, not replaced by a default.
    EXPECT_FALSE(JsonReader::Read<Day>(R"({"kind":"Foggy"})").Ok());
}

TEST(JsonReader, ReadsOptionalAndVariantFields) {
    const auto push =
        JsonReader::Read<Parcel>(R"({"box":"t","label":{"who":"sam","content":{"group":"E1"}}})");
    ASSERT_TRUE(push.Ok()) << push.ErrorMessage();
    ASSERT_TRUE(push->label.has_value());
    EXPECT_EQ(push->label->who, "sam");
    // The text does not say which kind a base-kind field holds; an empty field stays empty.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(push->label->content));

    // Here the field already holds a Score, so its type tells the reader which fields to expect,
    // and value is read into it. A caller who knows the kind can therefore set it before calling
    // ReadInto.
    Parcel holding;
    holding.label = Label{};
    holding.label->content = Score{};
    ASSERT_TRUE(JsonReader::ReadInto(R"({"label":{"content":{"value":0.5}}})", holding).Ok());
    EXPECT_EQ(std::get<Score>(holding.label->content).value, 0.5f);
}

TEST(JsonReader, RefusesNumbersTheFieldCannotHold) {
    // 1e39 and -1e300 fit a double but not a float, whose largest value is about 3.4e38.
    // 2147483648 is one above the int range and -2147483649 one below it; writing the number with
    // .0 does not get it through.
    const char* cases[] = {
        R"({"entries":[{"seconds":1e39}]})",      R"({"entries":[{"seconds":-1e300}]})",
        R"({"entries":[{"count":2147483648}]})",  R"({"entries":[{"count":2147483648.0}]})",
        R"({"entries":[{"count":-2147483649}]})",
    };
    for (const char* text : cases) EXPECT_FALSE(JsonReader::Read<Diary>(text).Ok()) << text;
    // Values just inside the limits are accepted, and a whole number written with a fraction of
    // zero still counts as an integer.
    const auto edge = JsonReader::Read<Diary>(R"({"entries":[{"count":-2147483648.0,"seconds":3.4e38}]})");
    ASSERT_TRUE(edge.Ok()) << edge.ErrorMessage();
    // The lowest int is written as a subtraction because the literal 2147483648 does not itself
    // fit in an int.
    EXPECT_EQ(edge->entries[0].count, -2147483647 - 1);
}

TEST(JsonReader, SkipsUnknownMembersOfEveryKindButChecksTheirGrammar) {
    struct Case {
        const char* members;
        bool valid;
    };
    // Numbers are checked for range even in members that are skipped: 1e400 is too big for a
    // double, and so is -0.00018e312, which is -1.8e308, while -1.7e308 fits. 1e-400 is too small
    // to represent but still passes. Half of a surrogate pair, a raw tab inside a string and a
    // broken UTF-8 sequence are refused.
    const Case cases[] = {
        {R"("a":{"b":[1,-2.5e+3,0,true,false,null,{},[],"x"]},"c":[])", true},
        {R"("s":"esc \" \\ \/ \b \f \n \r \t \u00e9 \ud83d\ude00 é")", true},
        {R"("deep":[[[[[[[[[[[[[[[[[[[[{"k":[[]]}]]]]]]]]]]]]]]]]]]]])", true},
        {R"("tiny":1e-400,"long":123456789012345678901234567890,"big":-1.7e308)", true},
        {R"("a":1e400)", false},
        {R"("a":-0.00018e312)", false},
        {R"("a":[1,])", false},
        {R"("a":{"b":1,})", false},
        {R"("a":01)", false},
        {R"("a":1.)", false},
        {R"("a":.5)", false},
        {R"("a":+1)", false},
        {R"("a":1e)", false},
        {R"("a":tru)", false},
        {R"("a":NaN)", false},
        {R"("a":'x')", false},
        {R"("a":"\x")", false},
        {R"("a":"\u12")", false},
        {R"("a":"\ud83d")", false},
        {R"("a":"\ude00")", false},
        {"\"a\":\"tab\there\"", false},
        {"\"a\":\"bad \xC3\x28 byte\"", false},
        {R"("a" 1)", false},
        {R"("a":1 "b":2)", false},
        {R"(a:1)", false},
    };
    for (const Case& c : cases) {
        // The members under test sit between two known ones. Reading message correctly afterwards
        // shows that the skip stopped exactly at the end of the unknown value.
        const std::string text = std::string(R"({"ok":true,)") + c.members + R"(,"message":"e"})";
        const auto result = JsonReader::Read<Reply>(text);
        EXPECT_EQ(result.Ok(), c.valid) << text << ": " << result.ErrorMessage();
        if (c.valid && result.Ok()) {
            EXPECT_TRUE(result->ok);
            EXPECT_EQ(result->message, "e");
        }
        if (!c.valid) {
            EXPECT_NE(result.ErrorMessage().find("not valid JSON"), std::string::npos) << text;
        }
    }
}

TEST(JsonReader, DecodesEscapesAndKeys) {
    const auto result = JsonReader::Read<Reply>(
        "\xEF\xBB\xBF {\"\\u006dessage\" : \"a\\\"b\\\\c\\nd\\u00e9\\ud83d\\ude00\" , \"ok\" : true } ");
    ASSERT_TRUE(result.Ok()) << result.ErrorMessage();
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->message, "a\"b\\c\nd\xC3\xA9\xF0\x9F\x98\x80");
}

namespace {

// A record type that holds itself can nest as deep as the text says.
struct Chain {
    int value = 0;
    // Null marks the end of the chain, both in the record and in the text.
    std::unique_ptr<Chain> next;

    Chain() = default;
    // The unique_ptr rules out the compiler's own copy constructor, so this one clones the rest of
    // the chain. It recurses once per link, so stack use grows with the length.
    Chain(const Chain& other) : value(other.value), next(other.next ? std::make_unique<Chain>(*other.next) : nullptr) {}
    // The clone is finished before the old next is released, so assigning a chain from itself or
    // from one of its own links works.
    Chain& operator=(const Chain& other) {
        value = other.value;
        next = other.next ? std::make_unique<Chain>(*other.next) : nullptr;
        return *this;
    }

    // Passes each member to the visitor by name and reference. The names must match the keys that
    // NestedChain writes.
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("next", next);
    }
};

// A depth of 2 gives {"value":1,"next":{"value":1,"next":null}}, and a depth of 0 gives just null.
// It is built by loops, so even a huge depth needs no recursion here.
std::string NestedChain(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"value":1,"next":)";
    text += "null";
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
}

}  // namespace

TEST(JsonReader, ReadsRecordsThatHoldThemselvesUpToALimitedDepth) {
    const auto shallow = JsonReader::Read<Chain>(NestedChain(100));
    ASSERT_TRUE(shallow.Ok()) << shallow.ErrorMessage();
    int depth = 0;
    for (const Chain* link = &*shallow; link; link = link->next.get()) ++depth;
    EXPECT_EQ(depth, 100);
    // A depth of 100000 must end in an ordinary error, not in exhausting the stack, since each
    // level of text would otherwise nest another record.
    const auto deep = JsonReader::Read<Chain>(NestedChain(100000));
    ASSERT_FALSE(deep.Ok());
    EXPECT_NE(deep.ErrorMessage().find("nested less deeply"), std::string::npos) << deep.ErrorMessage();
}
