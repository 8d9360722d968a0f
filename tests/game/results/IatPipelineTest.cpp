// The end of an IAT run against local services: storing the score fills the run record (its one
// trial the final result), adds the history entry, and posts both envelopes, whose texts are
// checked whole, then the trial record.
#include "engine/serial/JsonReader.h"
#include "engine/store/PreferenceStore.h"
#include "game/iat/IADataController.h"
#include "game/results/MyData.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/game/iat/IatSceneFixture.h"
#include "tests/game/results/PipelineRig.h"
#include "wire/PushDataClean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

using namespace game;

namespace {

// The clock value differs from run to run, so the tests cut it out of the arrived body and splice
// it into the expected text. The pattern needs milliseconds as well; a body without such a time
// gives an empty string, and the whole-body comparison then fails.
std::string EntryTime(const std::string& body) {
    std::smatch match;
    std::regex_search(body, match, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\.\d{3})"));
    return match.str();
}

class IatPipelineTest : public testing::Test {
protected:
    // Declared before the scene, so the local services are up before its engine exists and are
    // destroyed after it.
    fixture::Services services;
    iattest::IatScene scene;
    MyData* hub = nullptr;

    IatPipelineTest() {
        // The class code "ABC123" and the hub's game ID "G7" set here come out joined as
        // "ABC123&G7" in the posted bodies.
        hub = &pipelinerig::JoinClass(scene.engine, "sam", "B");
        scene.controller->SetTreatmentType("counter");
        scene.controller->SetGender(2);
    }

    // The two envelopes, whichever of the run's posts (the trial record is a third) comes first.
    bool BothEnvelopesArrive() {
        return fixture::StepUntil(scene.engine, [&] {
            return !services.RequestsTo("/gameData/add").empty() && !services.RequestsTo("/game-data").empty();
        });
    }

    // Finds the first log line that begins with the text: rfind with position 0 can match at the
    // start alone. Without a match the result is the number of lines, so a missing earlier line
    // makes the EXPECT_LT checks fail.
    std::size_t LogIndex(const std::string& start) {
        const auto& lines = scene.engine.Logs().Lines();
        return static_cast<std::size_t>(
            std::find_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) { return line.text.rfind(start, 0) == 0; }) -
            lines.begin());
    }
};

TEST_F(IatPipelineTest, StoringTheScoreStoresTheRunAndPostsBothEnvelopes) {
    scene.recorder->SaveTest(700, true, Pattern::MSciVsFArt);
    // The 2 becomes the entry's testType "2". The score takes two forms: text rounded to two
    // decimals in the run record ("0.46") and the unrounded number in the history entry (0.456).
    scene.recorder->SaveDScore(2, 0.456);

    // Everything up to the wait for the envelopes is checked without stepping the engine, so the
    // record, the history and the stored text must be complete when SaveDScore returns.
    const ExperimentData& run = scene.history->experimentPushData;
    EXPECT_EQ(run.testType, "0");
    EXPECT_EQ(run.experiment, "E3");
    EXPECT_EQ(run.treatment, "counter");
    EXPECT_EQ(run.trials, (std::vector<std::string>{R"({"gender":2,"DScore":"0.46"})"})) << "the records are not uploaded";
    ASSERT_EQ(scene.history->iatWrapper.myList.size(), 1u);
    const IatSave& entry = scene.history->iatWrapper.myList[0];
    EXPECT_EQ(entry.playerID, "sam");
    EXPECT_EQ(entry.experiment, "IAT");
    EXPECT_EQ(entry.treatment, "counter");
    EXPECT_EQ(entry.testType, "2");
    EXPECT_EQ(entry.dScore, 0.456f);
    EXPECT_EQ(scene.engine->Prefs().GetString("Iat"),
              R"({"myList":[{"playerID":"sam","experiment":"IAT","treatment":"counter","testType":"2","dScore":0.456}]})");
    EXPECT_LT(LogIndex("About to push data to Amazon"), LogIndex("Sorted: ")) << "logged before the history add";
    EXPECT_LT(LogIndex("Sorted: "), LogIndex("Starting the Amazon push process")) << "stored before any upload";

    ASSERT_TRUE(BothEnvelopesArrive());
    const auto old = services.RequestsTo("/gameData/add");
    const auto current = services.RequestsTo("/game-data");
    ASSERT_EQ(old.size(), 1u);
    ASSERT_EQ(current.size(), 1u);
    const std::string oldTime = EntryTime(old[0].body);
    // The older envelope nests JSON as text: data is a string, gameData a string inside it, and
    // each trial a string inside that. Every level escapes the quotes again, so they carry one,
    // then three, then seven backslashes.
    EXPECT_EQ(old[0].body,
              R"({"table":"corvel_game_data","data":"{\"playerID\":\"sam\",\"entryTime\":\")" + oldTime +
                  R"(\",\"classCodeID\":\"ABC123&G7\",\"splitTest\":\"B\",\"gameData\":\"{\\\"experiment\\\":\\\"E3\\\",)"
                  R"(\\\"treatment\\\":\\\"counter\\\",\\\"trials\\\":[\\\"{\\\\\\\"gender\\\\\\\":2,\\\\\\\"DScore\\\\\\\":)"
                  R"(\\\\\\\"0.46\\\\\\\"}\\\"]}\"}"})");
    const std::string newTime = EntryTime(current[0].body);
    // The current envelope nests real objects instead, adds the device ID, and carries the history
    // entry without its playerID, since the envelope already names the player.
    EXPECT_EQ(current[0].body,
              R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":")" + newTime +
                  R"(","classCodeID":"ABC123&G7","splitTest":"B","deviceID":"d41f0c6a9e","gameData":{"experiment":"IAT",)"
                  R"("treatment":"counter","testType":"2","dScore":0.456}}})");
    for (const auto* request : {&old[0], &current[0]}) EXPECT_EQ(request->Header("x-api-key"), fixture::API_KEY);

    // Then the trial record, under the game-data envelope's own identity; this run recorded no
    // trial through the trial screen, so it has none and no standard D.
    ASSERT_TRUE(fixture::StepUntil(scene.engine, [&] { return services.RequestsTo("/iat-trials").size() == 1; }));
    // The time is the one cut from the current envelope, so a trial record stamped with a time of
    // its own would fail here.
    EXPECT_EQ(services.RequestsTo("/iat-trials")[0].body,
              R"({"record":"iat-trials","version":1,"playerID":"sam","entryTime":")" + newTime +
                  R"(","classCodeID":"ABC123&G7","splitTest":"B","deviceID":"d41f0c6a9e","variant":"science",)"
                  R"("gender":2,"appScore":"0.46","standardD":null,"slowTrials":0,"fastTrials":0,"tooFast":false,)"
                  R"("trials":[]})");
    // The brace right after "data": picks the current envelope's line; in the older envelope a
    // quote stands there.
    EXPECT_LT(LogIndex("{\"table\":\"corvel_game_data\",\"data\":{"), LogIndex("{\"record\":\"iat-trials\""))
        << "sent after the envelopes";
}

TEST_F(IatPipelineTest, ARunWithoutAScoreUploadsItsTextAndNullForTheNumber) {
    // JSON has no NaN number, so the older envelope carries the text "NaN" and the current one a
    // null.
    scene.recorder->SaveDScore(1, std::nan(""));
    ASSERT_TRUE(BothEnvelopesArrive());
    EXPECT_NE(services.RequestsTo("/gameData/add")[0].body.find(R"(DScore\\\\\\\":\\\\\\\"NaN\\\\\\\")"), std::string::npos);
    const std::string current = services.RequestsTo("/game-data")[0].body;
    EXPECT_NE(current.find(R"("gameData":{"experiment":"IAT","treatment":"counter","testType":"1","dScore":null})"),
              std::string::npos)
        << current;
    // Read back with the shared record, as the class server reads it, the null stays no score.
    PushDataClean read;
    // The IAT alternative is put in place before reading; std::get below throws if the variant
    // holds another one.
    read.data.gameData = MyIatData{};
    ASSERT_TRUE(engine::serial::JsonReader::ReadInto(current, read).Ok());
    EXPECT_TRUE(std::isnan(std::get<MyIatData>(read.data.gameData).dScore));
}

}  // namespace
