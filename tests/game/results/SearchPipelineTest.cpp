#include "engine/store/PreferenceStore.h"
#include "game/results/MyData.h"
#include "game/results/PersistentData.h"
#include "game/results/UploadEnvelopes.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/game/results/PipelineRig.h"
#include "tests/game/search/SearchSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

using namespace game;

namespace {

// Matches a time such as "03/14/2025 09:26:53.589", with exactly three digits after the seconds.
const std::regex ENTRY_TIME_FORM{R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\.\d{3})"};

// A visual search scene with the results history and the upload hub, pointed at local services.
class SearchPipelineTest : public testing::Test {
protected:
    fixture::Services services;
    searchtest::SearchScene scene;
    PersistentData* history = nullptr;
    MyData* hub = nullptr;

    SearchPipelineTest() {
        history = &scene.engine.CreateObject("persistentData").AddComponent<PersistentData>();
        hub = &pipelinerig::JoinClass(scene.engine, "sam \"the\" man", "A");
    }

    engine::PreferenceStore& Prefs() { return scene.engine->Prefs(); }

    // A finished default run of three trials; the first has a response time whose 7-digit form
    // differs from its shortest round-trip form.
    void FinishRun(const char* target) {
        scene.recorder->SetDefaultType(target);
        scene.recorder->SaveTest(PatternType::Alphanumeric, true, false, 1234.5678f, 4);
        scene.recorder->SaveTest(PatternType::Alphanumeric, false, false, 700.0f, 8);
        scene.recorder->SaveTest(PatternType::Alphanumeric, true, true, 650.25f, 16);
        scene.recorder->EndRun();
    }

    bool WaitForPosts(std::size_t count) {
        // The posts finish while the engine is being stepped, so waiting has to keep the frames
        // going.
        return fixture::StepUntil(scene.engine, [&] { return services.Requests().size() >= count; });
    }

    static std::string Field(const std::string& text, const std::string& name) {
        std::smatch match;
        // The backslash before each quote is optional, so one pattern reads both the escaped older
        // body and the plain newer one. The value ends at the first quote or backslash, which
        // suits times and GUIDs but would cut short a name with quotes in it.
        const std::regex pattern("\\\\?\"" + name + "\\\\?\":\\\\?\"([^\"\\\\]*)");
        return std::regex_search(text, match, pattern) ? match[1].str() : "";
    }

    // Runs one default run with this stored player ID and checks the two envelopes' IDs.
    void ExpectOwnGuids(const char* id) {
        const std::regex guid{"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"};
        Prefs().SetString("Player_ID", id);
        FinishRun("T");
        ASSERT_TRUE(WaitForPosts(2));
        const std::string oldId = Field(services.RequestsTo("/gameData/add").back().body, "playerID");
        const std::string newId = Field(services.RequestsTo("/game-data").back().body, "playerID");
        EXPECT_TRUE(std::regex_match(oldId, guid)) << oldId;
        EXPECT_TRUE(std::regex_match(newId, guid)) << newId;
        // The replacement ID is made for each envelope separately, so the two uploads of one run
        // do not share it.
        EXPECT_NE(oldId, newId);
        // The history keeps the stored ID as it is.
        EXPECT_EQ(history->currentPatternSave.playerID, id);
        EXPECT_EQ(history->currentPatternSave.testType, "Hard");
    }
};

TEST_F(SearchPipelineTest, ADefaultRunIsStoredThenPostedInBothEnvelopesInOrder) {
    FinishRun("M");

    const ExperimentData& run = history->experimentPushData;
    EXPECT_EQ(run.testType, "Simple");
    EXPECT_EQ(run.experiment, "E1");
    EXPECT_EQ(run.treatment, "0");
    ASSERT_EQ(run.trials.size(), 3u);
    // A trial is kept as JSON text with the shortest form of the float, 1234.5677, and the pattern
    // as a number; the history entry below holds the pattern by name.
    EXPECT_EQ(run.trials[0], R"({"responseTime":1234.5677,"pattern":0,"hasTarget":true,"playerResponse":false,"numTargets":4})");

    // The history entry holds the first trial's values, not a mean.
    ASSERT_EQ(history->patternWrapper.myList.size(), 1u);
    const PatternSave& entry = history->patternWrapper.myList[0];
    EXPECT_EQ(entry.playerID, "sam \"the\" man");
    EXPECT_EQ(entry.testType, "Simple");
    EXPECT_EQ(entry.responseTime, 1234.5678f);
    EXPECT_EQ(entry.pattern, "Alphanumeric");
    EXPECT_TRUE(entry.hasTarget);
    EXPECT_FALSE(entry.playerResponse);
    EXPECT_EQ(entry.numTargets, 4);
    EXPECT_TRUE(Prefs().HasKey("Pattern"));

    ASSERT_TRUE(WaitForPosts(2));
    // The two posts are started in this order and then run side by side, so the server may see
    // them in either order.
    std::vector<support::ReceivedRequest> requests = services.RequestsTo("/gameData/add");
    const auto current = services.RequestsTo("/game-data");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(current.size(), 1u);
    requests.push_back(current[0]);
    const auto& lines = scene.engine.Logs().Lines();
    // Gives the index of the first log line equal to the text, or the number of lines when there
    // is none. That is why the second check below compares with the size: together the two prove
    // that both bodies were logged, and in which order.
    const auto logged = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) { return line.text == text; }) -
               lines.begin();
    };
    EXPECT_LT(logged(requests[0].body), logged(requests[1].body)) << "the older envelope is built and sent first";
    EXPECT_LT(logged(requests[1].body), static_cast<long>(lines.size()));
    for (const auto& request : requests) {
        EXPECT_EQ(request.Header("x-api-key"), fixture::API_KEY);
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
    }

    // The time differs on every run, so it is checked by form and then put into the expected body.
    const std::string oldTime = Field(requests[0].body, "entryTime");
    EXPECT_TRUE(std::regex_match(oldTime, ENTRY_TIME_FORM)) << oldTime;
    // Each nesting level escapes the text inside it again: a quote has one backslash within
    // "data", three within "gameData" and seven within a trial.
    EXPECT_EQ(requests[0].body,
              R"({"table":"corvel_game_data","data":"{\"playerID\":\"sam \\\"the\\\" man\",\"entryTime\":\")" + oldTime +
                  R"(\",\"classCodeID\":\"ABC123&G7\",\"splitTest\":\"A\",\"gameData\":\"{\\\"testType\\\":\\\"Simple\\\",)"
                  R"(\\\"experiment\\\":\\\"E1\\\",\\\"treatment\\\":\\\"0\\\",\\\"trials\\\":[)"
                  R"(\\\"{\\\\\\\"responseTime\\\\\\\":1234.5677,\\\\\\\"pattern\\\\\\\":0,\\\\\\\"hasTarget\\\\\\\":true,)"
                  R"(\\\\\\\"playerResponse\\\\\\\":false,\\\\\\\"numTargets\\\\\\\":4}\\\",)"
                  R"(\\\"{\\\\\\\"responseTime\\\\\\\":700,\\\\\\\"pattern\\\\\\\":0,\\\\\\\"hasTarget\\\\\\\":false,)"
                  R"(\\\\\\\"playerResponse\\\\\\\":false,\\\\\\\"numTargets\\\\\\\":8}\\\",)"
                  R"(\\\"{\\\\\\\"responseTime\\\\\\\":650.25,\\\\\\\"pattern\\\\\\\":0,\\\\\\\"hasTarget\\\\\\\":true,)"
                  R"(\\\\\\\"playerResponse\\\\\\\":true,\\\\\\\"numTargets\\\\\\\":16}\\\"]}\"}"})");

    const std::string newTime = Field(requests[1].body, "entryTime");
    EXPECT_TRUE(std::regex_match(newTime, ENTRY_TIME_FORM)) << newTime;
    // Here the game data is an object holding the first trial only, and the time is written with
    // seven digits, 1234.568, unlike the 1234.5677 of the older envelope. The device ID appears in
    // this envelope alone.
    EXPECT_EQ(requests[1].body,
              R"({"table":"corvel_game_data","data":{"playerID":"sam \"the\" man","entryTime":")" + newTime +
                  R"(","classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d41f0c6a9e","gameData":{"experiment":"E1",)"
                  R"("treatment":"0","testType":"Simple","responseTime":1234.568,"pattern":"Alphanumeric",)"
                  R"("hasTarget":true,"playerResponse":false,"numTargets":4}}})");
    EXPECT_TRUE(scene.engine.Logs().Contains("Starting the Amazon push process"));
    // Arrival at the server comes before the app has handled the answer, so the two success lines
    // need more frames.
    EXPECT_TRUE(fixture::StepUntil(scene.engine, [&] { return scene.engine.Logs().Count("Pushed Game Data to: ABC123") == 2; }));
}


TEST_F(SearchPipelineTest, APlayerIdOfNaGivesEachEnvelopeItsOwnGuid) { ExpectOwnGuids("na"); }
TEST_F(SearchPipelineTest, AnEmptyPlayerIdGivesEachEnvelopeItsOwnGuid) { ExpectOwnGuids(""); }

TEST_F(SearchPipelineTest, ADesignedExperimentStoresAndUploadsNothing) {
    scene.recorder->SaveTest(PatternType::Shapes, true, true, 500, 4);
    scene.recorder->EndRun();
    EXPECT_EQ(scene.recorder->ReturnTests().size(), 1u);
    scene.engine.StepFrames(20);
    EXPECT_TRUE(services.Requests().empty());
    EXPECT_FALSE(Prefs().HasKey("Pattern"));
    EXPECT_TRUE(history->experimentPushData.trials.empty());
    EXPECT_FALSE(scene.engine.Logs().Contains("Starting the Amazon push process"));
}

TEST_F(SearchPipelineTest, TheHubKeepsItsFirstInstance) {
    // The hub is reachable through its own type and through the framework's base type, and both
    // must point to the same first object.
    EXPECT_EQ(MyData::myInstance.Get(), hub);
    EXPECT_EQ(framework::DataController::instance.Get(), hub);
    MyData& second = scene.engine.CreateObject("secondHub").AddComponent<MyData>();
    EXPECT_TRUE(second.Object().IsBeingDestroyed());
    EXPECT_EQ(framework::DataController::instance.Get(), hub);
}

TEST(UploadEnvelopes, TheOlderGameDataOfAnImplicitAssociationRunHasNoKindOfRun) {
    ExperimentData run{"0", "E3", "1", {R"({"gender":2,"DScore":0.5})"}};
    // The flag drops testType from the text, while the trial stays an escaped string within the
    // list.
    EXPECT_EQ(UploadEnvelopes::OldGameData(run, true), R"({"experiment":"E3","treatment":"1","trials":["{\"gender\":2,\"DScore\":0.5}"]})");
    EXPECT_EQ(UploadEnvelopes::OldGameData(run, false),
              R"({"testType":"0","experiment":"E3","treatment":"1","trials":["{\"gender\":2,\"DScore\":0.5}"]})");
}

TEST(UploadEnvelopes, TheGameDataEnvelopeFollowsTheFormattersRulesForEveryKind) {
    const UploadIdentity who{"sam", "03/14/2025 09:26:53.589", "ABC123", "G7", "-", "d41f0c6a9e"};
    // The small response time shows the exponent form: 0.00001234 is written as 1.234E-05.
    StroopSave stroop{"sam", "E2", "1", "MatchesUSD", 0.00001234f, true, 2, 1, 0};
    EXPECT_EQ(UploadEnvelopes::CleanEnvelope(who, MyStroopData(stroop)),
              R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":"03/14/2025 09:26:53.589",)"
              R"("classCodeID":"ABC123&G7","splitTest":"-","deviceID":"d41f0c6a9e","gameData":{"experiment":"E2",)"
              R"("treatment":"1","testType":"MatchesUSD","responseTime":1.234E-05,"isWord":true,"wordOrder":2,"match":1,"correct":0}}})");
    IatSave iat{"sam", "IAT", "0", "2", -0.4f};
    const std::string iatText = UploadEnvelopes::CleanEnvelope(who, MyIatData(iat));
    EXPECT_EQ(iatText.substr(iatText.find("\"gameData\"")),
              R"("gameData":{"experiment":"IAT","treatment":"0","testType":"2","dScore":-0.4}}})");
    // An envelope without game data still has the field, with the value null.
    EXPECT_NE(UploadEnvelopes::CleanEnvelope(who, {}).find(R"("gameData":null)"), std::string::npos);
}

}  // namespace
