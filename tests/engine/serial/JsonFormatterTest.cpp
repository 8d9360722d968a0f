/*
 * Pins down the text that JsonFormatter::Format gives, mainly for the game data envelope: a push
 * holding an optional player, which in turn holds one of several kinds of game data. Enumerations
 * are written by name and absent values as null. Floats are limited to seven significant digits
 * and may take an exponent. Several tests start from the envelope built by SearchEnvelope and
 * change one part of it before formatting.
 */
#include "engine/serial/JsonFormatter.h"

#include "tests/engine/serial/SerialTestRecords.h"

#include <gtest/gtest.h>

#include <limits>

using engine::serial::JsonFormatter;
using namespace serialtest;

namespace {

// Fills everything but the table name, which keeps its default and shows up in the expected text.
// Returned by value, so a test may alter its own envelope freely.
PushDataClean SearchEnvelope() {
    PlayerDataClean player;
    player.playerID = "sam";
    player.entryTime = "03/14/2025 09:26:53.589";
    player.classCodeID = "ABC123&G7";
    player.splitTest = "A";
    player.deviceID = "d41f0c6a9e";
    player.gameData = MyPatternData{"E1", "0", "Hard", 612.5f, "Shapes", true, false, 16};
    PushDataClean push;
    push.data = player;
    return push;
}

}  // namespace

TEST(JsonFormatter, WritesTheGameDataEnvelopeWithTheFieldsOfTheKindItHolds) {
    EXPECT_EQ(JsonFormatter::Format(SearchEnvelope()),
              R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":"03/14/2025 09:26:53.589",)"
              R"("classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d41f0c6a9e","gameData":{"experiment":"E1",)"
              R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
              R"("playerResponse":false,"numTargets":16}}})");

    PushDataClean iat = SearchEnvelope();
    // Assigning another kind replaces the pattern data in the variant. The output then has that
    // kind's fields alone, with no member saying which kind it is.
    iat.data->gameData = MyIatData{"IAT", "1", "2", -0.7534219f};
    const std::string text = JsonFormatter::Format(iat);
    EXPECT_NE(text.find(R"("gameData":{"experiment":"IAT","treatment":"1","testType":"2","dScore":-0.7534219}})"),
              std::string::npos)
        << text;
}

TEST(JsonFormatter, WritesAbsentValuesAsNull) {
    PushDataClean push;
    EXPECT_EQ(JsonFormatter::Format(push), R"({"table":"corvel_game_data","data":null})");
    // A default player separates the two sorts of absence: playerID and gameData can be empty and
    // give null, while the plain strings give "".
    push.data = PlayerDataClean{};
    EXPECT_EQ(JsonFormatter::Format(push),
              R"({"table":"corvel_game_data","data":{"playerID":null,"entryTime":"","classCodeID":"",)"
              R"("splitTest":"","deviceID":"","gameData":null}})");
}

TEST(JsonFormatter, WritesEnumerationsByName) {
    EXPECT_EQ(JsonFormatter::Format(StroopTest{734.25f, true, 1, 0, 1, TestType::NotMatchRSU}),
              R"({"responseTime":734.25,"isWord":true,"wordOrder":1,"match":0,"correct":1,"testType":"NotMatchRSU"})");
    // 7 has no name in the enumeration, so the number is written instead, still in quotes like a
    // name.
    EXPECT_EQ(JsonFormatter::Format(serialtest::Test{1, static_cast<PatternType>(7), false, false, 0}),
              R"({"responseTime":1,"pattern":"7","hasTarget":false,"playerResponse":false,"numTargets":0})");
}

TEST(JsonFormatter, FloatsUseTheGeneralFormWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits are kept, so 12345678 rounds to 1.234568E+07. The exponent form starts at 1E+07
    // and below 0.0001: 9999999 and 0.0001 stay plain, 0.00009999 does not. The exponent has a
    // sign and at least two digits, and negative zero loses its sign.
    const Case cases[] = {
        {0.7534219f, "0.7534219"}, {12.5f, "12.5"}, {0.0f, "0"}, {-0.0f, "0"},
        {0.00001f, "1E-05"}, {0.0001f, "0.0001"}, {0.00009999f, "9.999E-05"},
        {12345678.0f, "1.234568E+07"}, {10000000.0f, "1E+07"}, {9999999.0f, "9999999"},
        {612.5f, "612.5"}, {0.1f, "0.1"}, {-1.5e-7f, "-1.5E-07"}, {3.4e38f, "3.4E+38"},
        {1.0f / 3.0f, "0.3333333"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        MyIatData record;
        record.dScore = c.value;
        const std::string text = JsonFormatter::Format(record);
        // dScore is the last member, so the text after the last colon is its value and the closing
        // brace.
        EXPECT_EQ(text.substr(text.rfind(':') + 1), std::string(c.text) + "}") << c.text;
    }
}

TEST(JsonFormatter, EscapesStringsSoANicknameWithAQuoteStaysValid) {
    PushDataClean push = SearchEnvelope();
    // The name holds a real line break. The raw string below expects it as a backslash and an n.
    push.data->playerID = "sam \"the\" \\ man\n";
    const std::string text = JsonFormatter::Format(push);
    EXPECT_NE(text.find(R"("playerID":"sam \"the\" \\ man\n")"), std::string::npos) << text;
}
