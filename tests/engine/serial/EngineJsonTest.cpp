/*
 * Pins down the exact text that EngineJson::Write gives for the serial test records. A record is
 * filled in, written, and its text compared as a whole, so member order, spacing and number form
 * count as much as the values. The float test is the exception and compares just the start of the
 * text. Enumerations come out here as bare numbers.
 */
#include "engine/serial/EngineJson.h"

#include "tests/engine/serial/SerialTestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::serial::EngineJson;
using namespace serialtest;

TEST(EngineJson, WritesTrialRecordsAsTheExamplesShow) {
    const serialtest::Test search{812.5f, PatternType::Alphanumeric, true, true, 8};
    EXPECT_EQ(EngineJson::Write(search),
              R"({"responseTime":812.5,"pattern":0,"hasTarget":true,"playerResponse":true,"numTargets":8})");

    const StroopTest stroop{734.25f, false, 1, 0, 1, TestType::NotMatchRSU};
    EXPECT_EQ(EngineJson::Write(stroop),
              R"({"responseTime":734.25,"isWord":false,"wordOrder":1,"match":0,"correct":1,"testType":3})");
}

TEST(EngineJson, WritesAHistoryWrapperWithItsEntriesInOrder) {
    PatternWrapper wrapper;
    wrapper.myList.push_back({"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16});
    EXPECT_EQ(EngineJson::Write(wrapper),
              R"({"myList":[{"playerID":"sam","experiment":"E1","treatment":"0","testType":"Simple",)"
              R"("responseTime":612.5,"pattern":"Shapes","hasTarget":true,"playerResponse":true,"numTargets":16}]})");
    // An empty list is written as [], not as null and not left out.
    EXPECT_EQ(EngineJson::Write(PatternWrapper{}), R"({"myList":[]})");
}

TEST(EngineJson, NestsRecordTextsAsEscapedStrings) {
    ExperimentData run{"Simple", "E1", "0", {}};
    // The trial is written to text first and that text becomes a string in the list, so the outer
    // Write escapes its quotes. A reader has to parse twice to reach the numbers.
    run.trials.push_back(EngineJson::Write(serialtest::Test{0.1f, PatternType::Shapes, false, true, 4}));
    EXPECT_EQ(EngineJson::Write(run),
              R"({"testType":"Simple","experiment":"E1","treatment":"0","trials":)"
              R"(["{\"responseTime\":0.1,\"pattern\":1,\"hasTarget\":false,\"playerResponse\":true,\"numTargets\":4}"]})");
}

TEST(EngineJson, FloatsAreShortestRoundTripAndNonFiniteIsNull) {
    struct Case {
        float value;
        const char* text;
    };
    // The text has the fewest digits that still read back to the same float: 0.1f gives 0.1, not
    // 0.100000001.
    const Case cases[] = {
        {812.5f, "812.5"}, {0.1f, "0.1"}, {734.25f, "734.25"}, {0.0f, "0"}, {-3.75f, "-3.75"},
        {16.666666f, "16.666666"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        serialtest::Test record;
        record.responseTime = c.value;
        const std::string text = EngineJson::Write(record);
        // responseTime is the first member, so the text up to the first comma is the opening
        // brace, the key and the value under test.
        EXPECT_EQ(text.substr(0, text.find(',')), std::string(R"({"responseTime":)") + c.text) << c.text;
    }
}

TEST(EngineJson, EscapesQuotesBackslashesAndControlCharactersAndKeepsUtf8) {
    struct Case {
        std::string value;
        const char* text;
    };
    // The string with the NUL is given its length, 9, because a plain literal would end at the
    // NUL. The last case is cut off inside a three-byte character, and its two leftover bytes
    // become two U+FFFD, one for each byte.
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
        ClassResponse record{false, c.value};
        EXPECT_EQ(EngineJson::Write(record), std::string(R"({"success":false,"error":)") + c.text + "}");
    }
}
