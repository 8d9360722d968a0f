/*
 * Checks how JsonReader turns text into records and what it refuses. Read gives a result holding a
 * new record or an error message, while ReadInto fills a record the caller already has. Refusals
 * fall into two groups: text that breaks the JSON grammar, and valid JSON whose values do not fit
 * the fields, where the message names the place. Some tests feed the reader with EngineJson
 * output, so the two must agree on escapes and number form.
 */
#include "engine/serial/JsonReader.h"

#include "engine/serial/EngineJson.h"
#include "tests/engine/serial/SerialTestRecords.h"

#include <gtest/gtest.h>

using engine::serial::EngineJson;
using engine::serial::JsonReader;
using namespace serialtest;

TEST(JsonReader, ReadsAClassResponseAndKeepsDefaultsForMissingOrNullMembers) {
    struct Case {
        const char* text;
        bool success;
        const char* error;
    };
    // A missing or null member leaves the field as the record was constructed: false and an empty
    // string. Unknown members are skipped, and blanks around the object are allowed.
    const Case cases[] = {
        {R"({"success":true,"error":""})", true, ""},
        {R"({"success":false,"error":"Class not found"})", false, "Class not found"},
        {R"({"error":"no success member"})", false, "no success member"},
        {R"({})", false, ""},
        {R"({"success":null,"error":null})", false, ""},
        {R"( {"extra":[1,2,{"x":3}], "success":true} )", true, ""},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<ClassResponse>(c.text);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.ErrorMessage();
        EXPECT_EQ(result->success, c.success) << c.text;
        EXPECT_EQ(result->error, c.error) << c.text;
    }
}

TEST(JsonReader, RefusesTextThatIsNotJsonOrHasWrongTypes) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first three break the grammar. The rest are valid JSON of the wrong shape, and nothing
    // is converted: neither "yes" nor 1 counts as true. A wrong value at the top has no member to
    // name, so its message starts with what was expected.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"<html>502 Bad Gateway</html>", "not valid JSON"},
        {R"({"success":true)", "not valid JSON"},
        {R"({"success":"yes"})", "'success': expected a boolean, found string"},
        {R"({"success":1})", "'success': expected a boolean, found number 1"},
        {R"({"error":42})", "'error': expected a string, found number 42"},
        {R"([true,"x"])", "expected an object, found array"},
        {R"("just text")", "expected an object, found string"},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<ClassResponse>(c.text);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.ErrorMessage().find(c.message), std::string::npos) << c.text << " -> " << result.ErrorMessage();
    }
}

TEST(JsonReader, RefusesWrongTypesInsideNestedRecordsNamingThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The place is a path with indexes from zero, so myList[1].numTargets is in the second entry.
    // 3000000000 is whole but above 2147483647, the largest 32-bit integer, hence the extra "in
    // range".
    const Case cases[] = {
        {R"({"myList":{"playerID":"sam"}})", "'myList': expected an array, found object"},
        {R"({"myList":[{"numTargets":4},{"numTargets":"4"}]})", "'myList[1].numTargets': expected an integer"},
        {R"({"myList":[{"numTargets":4.5}]})", "'myList[0].numTargets': expected an integer"},
        {R"({"myList":[{"numTargets":3000000000}]})", "'myList[0].numTargets': expected an integer in range"},
        {R"({"myList":[{"responseTime":true}]})", "'myList[0].responseTime': expected a number, found boolean"},
        {R"({"myList":[7]})", "'myList[0]': expected an object, found number 7"},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<PatternWrapper>(c.text);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.ErrorMessage().find(c.message), std::string::npos) << c.text << " -> " << result.ErrorMessage();
    }
}

TEST(JsonReader, LeavesTheRecordUnchangedWhenTheTextIsRefused) {
    PatternWrapper wrapper;
    wrapper.myList.push_back({"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16});
    // The first entry is valid and the fault comes in the second, where hasTarget is a number. By
    // then part of the text has been read, yet none of it may reach the caller's record.
    EXPECT_FALSE(JsonReader::ReadInto(R"({"myList":[{"playerID":"kim"},{"hasTarget":0}]})", wrapper).Ok());
    ASSERT_EQ(wrapper.myList.size(), 1u);
    EXPECT_EQ(wrapper.myList[0].playerID, "sam");
}

TEST(JsonReader, ReadsBackWhatTheEngineJsonWriterWrote) {
    PatternWrapper wrapper;
    for (int i = 0; i < 5; ++i) {
        // The values are chosen to be awkward to carry: quotes, a backslash, a two-byte letter and
        // a line break in the name, and floats that are not short decimals. Entry 3 gets the name
        // p"3\Ж plus a line break, "Simple", and 4 << 3 = 32 targets.
        wrapper.myList.push_back({"p\"" + std::to_string(i) + "\\Ж\n", "E1", "0", i % 2 ? "Simple" : "Hard",
                                  0.1f * static_cast<float>(i) + 1e-7f, "Alphanumeric", i % 2 == 0, i % 3 == 0,
                                  4 << i});
    }
    const std::string text = EngineJson::Write(wrapper);
    const auto back = JsonReader::Read<PatternWrapper>(text);
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    // Equal text covers all the written fields at once. The checks below compare two values
    // directly, since a loss that looks the same in both texts would not show here.
    EXPECT_EQ(EngineJson::Write(*back), text);
    ASSERT_EQ(back->myList.size(), 5u);
    EXPECT_EQ(back->myList[3].responseTime, wrapper.myList[3].responseTime);
    EXPECT_EQ(back->myList[3].playerID, wrapper.myList[3].playerID);
}

TEST(JsonReader, ReadsEnumerationsAsIntegersOrNames) {
    const auto byNumber = JsonReader::Read<StroopTest>(R"({"testType":3})");
    ASSERT_TRUE(byNumber.Ok());
    EXPECT_EQ(byNumber->testType, TestType::NotMatchRSU);
    const auto byName = JsonReader::Read<StroopTest>(R"({"testType":"MatchesRSU"})");
    ASSERT_TRUE(byName.Ok());
    EXPECT_EQ(byName->testType, TestType::MatchesRSU);
    // An unknown name is an error, not a silent fall back to the default.
    EXPECT_FALSE(JsonReader::Read<StroopTest>(R"({"testType":"Sideways"})").Ok());
}

TEST(JsonReader, ReadsOptionalAndVariantFields) {
    const auto push = JsonReader::Read<PushDataClean>(
        R"({"table":"t","data":{"playerID":"sam","gameData":{"experiment":"E1"}}})");
    ASSERT_TRUE(push.Ok()) << push.ErrorMessage();
    ASSERT_TRUE(push->data.has_value());
    EXPECT_EQ(push->data->playerID, "sam");
    // The text does not say which kind a base-kind field holds; an empty field stays empty.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(push->data->gameData));

    // The kind already held by the record decides how gameData is read. With MyIatData put in
    // beforehand, dScore has a field to go to, so ReadInto has to work from the caller's record
    // and not from a fresh one.
    PushDataClean holding;
    holding.data = PlayerDataClean{};
    holding.data->gameData = MyIatData{};
    ASSERT_TRUE(JsonReader::ReadInto(R"({"data":{"gameData":{"dScore":0.5}}})", holding).Ok());
    EXPECT_EQ(std::get<MyIatData>(holding.data->gameData).dScore, 0.5f);
}

TEST(JsonReader, RefusesNumbersTheFieldCannotHold) {
    // A float ends near 3.4e38, so 1e39 is refused, not turned into infinity. 2147483648 is one
    // above the integer range and -2147483649 one below it; writing the first with .0 does not get
    // it through.
    const char* cases[] = {
        R"({"myList":[{"responseTime":1e39}]})",
        R"({"myList":[{"responseTime":-1e300}]})",
        R"({"myList":[{"numTargets":2147483648}]})",
        R"({"myList":[{"numTargets":2147483648.0}]})",
        R"({"myList":[{"numTargets":-2147483649}]})",
    };
    for (const char* text : cases) EXPECT_FALSE(JsonReader::Read<PatternWrapper>(text).Ok()) << text;
    // The lowest integer is accepted even with .0, because its value is whole and in range.
    const auto edge = JsonReader::Read<PatternWrapper>(R"({"myList":[{"numTargets":-2147483648.0,"responseTime":3.4e38}]})");
    ASSERT_TRUE(edge.Ok()) << edge.ErrorMessage();
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(edge->myList[0].numTargets, -2147483647 - 1);
}

TEST(JsonReader, SkipsUnknownMembersOfEveryKindButChecksTheirGrammar) {
    struct Case {
        const char* members;
        bool valid;
    };
    // Being unknown does not excuse a member from the grammar. Numbers must also fit a double:
    // 1e-400 is merely too small and passes, but 1e400 is refused, as is -0.00018e312, which is
    // -1.8e308 and just past the limit of about 1.797e308. Half of a surrogate pair, a raw tab
    // inside a string and malformed UTF-8 are refused too.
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
        // The member under test sits between two known ones. Reading "error" correctly afterwards
        // shows that the skip ended at the right character.
        const std::string text = std::string(R"({"success":true,)") + c.members + R"(,"error":"e"})";
        const auto result = JsonReader::Read<ClassResponse>(text);
        EXPECT_EQ(result.Ok(), c.valid) << text << ": " << result.ErrorMessage();
        if (c.valid && result.Ok()) {
            EXPECT_TRUE(result->success);
            EXPECT_EQ(result->error, "e");
        }
        if (!c.valid) {
            EXPECT_NE(result.ErrorMessage().find("not valid JSON"), std::string::npos) << text;
        }
    }
}

TEST(JsonReader, DecodesEscapesAndKeys) {
    const auto result = JsonReader::Read<ClassResponse>(
        "\xEF\xBB\xBF {\"\\u0065rror\" : \"a\\\"b\\\\c\\nd\\u00e9\\ud83d\\ude00\" , \"success\" : true } ");
    ASSERT_TRUE(result.Ok()) << result.ErrorMessage();
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->error, "a\"b\\c\nd\xC3\xA9\xF0\x9F\x98\x80");
}

namespace {

// A record type that holds itself can nest as deep as the text says.
struct Chain {
    int value = 0;
    // Null ends the chain.
    std::unique_ptr<Chain> next;

    Chain() = default;
    // A unique_ptr cannot be copied, so the rest of the chain is cloned link by link, one nested
    // call for each link.
    Chain(const Chain& other) : value(other.value), next(other.next ? std::make_unique<Chain>(*other.next) : nullptr) {}
    Chain& operator=(const Chain& other) {
        value = other.value;
        // The clone is finished before the old tail is released, so assigning a chain from itself
        // or from one of its own links works.
        next = other.next ? std::make_unique<Chain>(*other.next) : nullptr;
        return *this;
    }

    // Hands the visitor the JSON key and a reference for each field; the keys must match those
    // NestedChain writes.
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("next", next);
    }
};

// Gives depth objects, one inside another: 2 gives {"value":1,"next":{"value":1,"next":null}}, and
// 0 gives just null.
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
    // Walks the links from the record inside the result, which owns them, so shallow must outlive
    // the loop.
    for (const Chain* link = &*shallow; link; link = link->next.get()) ++depth;
    EXPECT_EQ(depth, 100);
    // This text is valid JSON, so the refusal comes from the depth limit and must arrive as an
    // ordinary error, not as an exhausted stack.
    const auto deep = JsonReader::Read<Chain>(NestedChain(100000));
    ASSERT_FALSE(deep.Ok());
    EXPECT_NE(deep.ErrorMessage().find("nested less deeply"), std::string::npos) << deep.ErrorMessage();
}
