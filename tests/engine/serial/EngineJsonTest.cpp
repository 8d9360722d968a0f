/*
 * Checks the exact text EngineJson::Write gives for small sample records. Members are expected in
 * field order without spaces, so a moved field or a changed number form breaks the comparison.
 * Enumerations come out as integers here, where JsonFormatter writes names. The tests share no
 * state and can run in any order.
 */
#include "engine/serial/EngineJson.h"

#include "tests/engine/serial/SerialTestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::serial::EngineJson;
using namespace serialtest;

TEST(EngineJson, WritesNumbersEnumerationsAndFlagsInFieldOrder) {
    const serialtest::Reading reading{812.5f, Colour::Red, true, true, 8};
    EXPECT_EQ(EngineJson::Write(reading),
              R"({"seconds":812.5,"colour":0,"lit":true,"pressed":true,"count":8})");

    // Snowy comes out as its integer value 3, not as a name.
    const Day day{734.25f, false, 1, 0, 1, Weather::Snowy};
    EXPECT_EQ(EngineJson::Write(day),
              R"({"seconds":734.25,"outdoor":false,"order":1,"same":0,"right":1,"kind":3})");
}

TEST(EngineJson, WritesAListOfRecordsInOrder) {
    Diary wrapper;
    wrapper.entries.push_back({"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16});
    EXPECT_EQ(EngineJson::Write(wrapper),
              R"({"entries":[{"who":"sam","group":"E1","round":"0","kind":"Simple",)"
              R"("seconds":612.5,"colour":"Shapes","lit":true,"pressed":true,"count":16}]})");
    EXPECT_EQ(EngineJson::Write(Diary{}), R"({"entries":[]})");
}

TEST(EngineJson, NestsRecordTextsAsEscapedStrings) {
    Batch run{"Simple", "E1", "0", {}};
    // The inner record is turned into text first and stored as a plain string, so the outer write
    // escapes its quotes: items holds strings of JSON, not nested objects.
    run.items.push_back(EngineJson::Write(serialtest::Reading{0.1f, Colour::Green, false, true, 4}));
    EXPECT_EQ(EngineJson::Write(run),
              R"({"kind":"Simple","group":"E1","round":"0","items":)"
              R"(["{\"seconds\":0.1,\"colour\":1,\"lit\":false,\"pressed\":true,\"count\":4}"]})");
}

TEST(EngineJson, FloatsAreShortestRoundTripAndNonFiniteIsNull) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.1f must stay 0.1, not the longer expansion it has when widened to a double.
    const Case cases[] = {
        {812.5f, "812.5"}, {0.1f, "0.1"}, {734.25f, "734.25"}, {0.0f, "0"}, {-3.75f, "-3.75"},
        {16.666666f, "16.666666"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        serialtest::Reading record;
        record.seconds = c.value;
        const std::string text = EngineJson::Write(record);
        // seconds is the first field, so the text up to the first comma is that member alone.
        EXPECT_EQ(text.substr(0, text.find(',')), std::string(R"({"seconds":)") + c.text) << c.text;
    }
}

TEST(EngineJson, EscapesQuotesBackslashesAndControlCharactersAndKeepsUtf8) {
    struct Case {
        std::string value;
        const char* text;
    };
    // The explicit length 9 keeps the zero byte inside the string, where a plain literal would
    // end. In the cut-off sequence each of the two bytes becomes its own U+FFFD.
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nnext\ttab\r", R"("line\nnext\ttab\r")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"Expérience Ж 😀", "\"Expérience Ж 😀\""},
        // A stray byte that is not UTF-8 would make the text unreadable; it becomes U+FFFD.
        {"bad\xFFtail", "\"bad\xEF\xBF\xBDtail\""},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        Reply record{false, c.value};
        EXPECT_EQ(EngineJson::Write(record), std::string(R"({"ok":false,"message":)") + c.text + "}");
    }
}
