// The records that cross the wire, byte for byte: the trial records as engine JSON (what a run
// record's trials carry), the run record with its trials as texts, the game-data envelope with the
// entry it holds, and the class register's answer as the app reads it.
#include "wire/CodeAuthentication.h"
#include "wire/ExperimentData.h"
#include "wire/GameData.h"
#include "wire/PushDataClean.h"
#include "wire/StroopTest.h"
#include "wire/Test.h"

#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "engine/serial/JsonReader.h"

#include <gtest/gtest.h>

using engine::serial::EngineJson;
using engine::serial::JsonFormatter;
using engine::serial::JsonReader;
using namespace game;

namespace {

// Returned by value, so a test can swap the game data in its own copy without touching another's.
// The table name is left at its default, and the & in the class code has to come out unescaped in
// the expected text.
PushDataClean SearchEnvelope() {
    PushDataClean push;
    push.data.playerID = "sam";
    push.data.entryTime = "03/14/2025 09:26:53.589";
    push.data.classCodeID = "ABC123&G7";
    push.data.splitTest = "A";
    push.data.deviceID = "d41f0c6a9e";
    MyPatternData entry;
    entry.experiment = "E1";
    entry.treatment = "0";
    entry.testType = "Hard";
    entry.responseTime = 612.5f;
    entry.pattern = "Shapes";
    entry.hasTarget = true;
    entry.playerResponse = false;
    entry.numTargets = 16;
    // The assignment makes the variant hold a MyPatternData; until then it is monostate and would
    // be written as null.
    push.data.gameData = entry;
    return push;
}

}  // namespace

TEST(WireRecords, TrialRecordsAreWrittenWithTheirFieldNamesInOrder) {
    // Inside a TEST body the bare name Test means the googletest base class, so the record needs
    // its namespace. The braces fill the fields in declaration order.
    const game::Test search{812.5f, PatternType::Alphanumeric, true, true, 8};
    EXPECT_EQ(EngineJson::Write(search),
              R"({"responseTime":812.5,"pattern":0,"hasTarget":true,"playerResponse":true,"numTargets":8})");
    EXPECT_EQ(search.ReturnJSON(), EngineJson::Write(search));

    const StroopTest stroop{734.25f, false, 1, 0, 1, TestType::NotMatchRSU};
    // Engine JSON writes an enumeration as its number, here NotMatchRSU as 3.
    EXPECT_EQ(EngineJson::Write(stroop),
              R"({"responseTime":734.25,"isWord":false,"wordOrder":1,"match":0,"correct":1,"testType":3})");
    // The formatter (the envelopes' writer) names enumerations.
    EXPECT_EQ(
        JsonFormatter::Format(stroop),
        R"({"responseTime":734.25,"isWord":false,"wordOrder":1,"match":0,"correct":1,"testType":"NotMatchRSU"})");
}

TEST(WireRecords, ARunRecordCarriesItsTrialsAsTexts) {
    ExperimentData run;
    run.testType = "Simple";
    run.experiment = "E1";
    run.treatment = "0";
    // The trial is turned into text first, so the run holds a string and its quotes come out
    // escaped. 0.1f must be written as 0.1, without the extra digits it shows when widened to
    // double (0.100000001...).
    run.trials.push_back(EngineJson::Write(game::Test{0.1f, PatternType::Shapes, false, true, 4}));
    EXPECT_EQ(
        EngineJson::Write(run),
        R"({"testType":"Simple","experiment":"E1","treatment":"0","trials":)"
        R"(["{\"responseTime\":0.1,\"pattern\":1,\"hasTarget\":false,\"playerResponse\":true,\"numTargets\":4}"]})");
}

TEST(WireRecords, TheGameDataEnvelopeHoldsTheFieldsOfItsEntrysKind) {
    EXPECT_EQ(
        JsonFormatter::Format(SearchEnvelope()),
        R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":"03/14/2025 09:26:53.589",)"
        R"("classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d41f0c6a9e","gameData":{"experiment":"E1",)"
        R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
        R"("playerResponse":false,"numTargets":16}}})");

    PushDataClean iat = SearchEnvelope();
    MyIatData score;
    score.experiment = "IAT";
    score.treatment = "1";
    score.testType = "2";
    score.dScore = -0.7534219f;
    // Replaces the search entry, so the variant now holds the score's kind and the pattern fields
    // are gone from the text.
    iat.data.gameData = score;
    const std::string text = JsonFormatter::Format(iat);
    // The two closing braces end gameData and data, which pins dScore as the last field of the
    // entry and gameData as the last of the player part.
    EXPECT_NE(
        text.find(R"("gameData":{"experiment":"IAT","treatment":"1","testType":"2","dScore":-0.7534219}})"),
        std::string::npos)
        << text;

    PushDataClean empty;
    empty.data.gameData = std::monostate{};
    EXPECT_NE(JsonFormatter::Format(empty).find(R"("gameData":null)"), std::string::npos);
}

TEST(WireRecords, TheClassRegistersAnswerIsReadByItsFieldNames) {
    struct Case {
        const char* text;
        bool success;
        const char* error;
    };
    // The third answer has no success member: reading still succeeds and success keeps its
    // default, false.
    const Case cases[] = {
        {R"({"success":true,"error":""})", true, ""},
        {R"({"success":false,"error":"Class not found"})", false, "Class not found"},
        {R"({"error":"no success member"})", false, "no success member"},
    };
    for (const Case& c : cases) {
        const auto result = JsonReader::Read<framework::ClassResponse>(c.text);
        // Ends the test on a failed read, before result is dereferenced below.
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.ErrorMessage();
        EXPECT_EQ(result->success, c.success) << c.text;
        EXPECT_EQ(result->error, c.error) << c.text;
    }
}
