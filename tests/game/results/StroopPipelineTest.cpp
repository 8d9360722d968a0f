// The end of a Stroop run against the class services played by a real local server: the run
// record with every trial as engine JSON and the name of the last drawn kind, the history entry
// from the first trial, and both envelopes as exact texts, in either task.
#include "engine/store/PreferenceStore.h"
#include "game/results/MyData.h"
#include "game/results/PersistentData.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/game/results/PipelineRig.h"
#include "tests/game/stroop/StroopSceneFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

using namespace game;

namespace {

// A JSON string of the text, escaped by an encoder other than the app's own.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The optional backslashes let one pattern read both bodies: the older one holds the player as an
// escaped string, so its quotes arrive as \", while the current one has plain quotes. No match
// gives an empty string, which the callers must check for.
std::string EntryTime(const std::string& body) {
    std::smatch match;
    const std::regex pattern(R"(entryTime\\?":\\?"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\.\d{3}))");
    return std::regex_search(body, match, pattern) ? match[1].str() : "";
}

class StroopPipelineTest : public testing::TestWithParam<bool> {
protected:
    // Declared before the scene, so it is destroyed after it and the local services outlast the
    // engine that posts to them.
    fixture::Services services;
    stroopfixture::StroopScene scene;
    MyData* hub = nullptr;

    StroopPipelineTest() { hub = &pipelinerig::JoinClass(scene.engine, "sam", "A"); }

    engine::PreferenceStore& Prefs() { return scene.engine->Prefs(); }
    PersistentData& History() { return *PersistentData::instance.Get(); }

    // Two answers, then the run ends with this kind drawn last.
    void FinishRun(bool wordTask, TestType lastDrawn) {
        if (wordTask) scene.Controller().SetTestType();
        scene.Recorder().SaveTest(1, 812.3456f, wordTask, 0, 0, TestType::NotMatchUSD);
        scene.Recorder().SaveTest(0, 640.0f, wordTask, 1, 1, TestType::MatchesRSU);
        scene.Controller().randTest = lastDrawn;
        scene.Recorder().EndRun();
    }

    // Counts requests to every address together; the split between addresses is checked
    // separately.
    bool WaitForPosts(std::size_t count) {
        return fixture::StepUntil(scene.engine, [&] { return services.Requests().size() >= count; });
    }
};

TEST_P(StroopPipelineTest, ARunIsStoredThenPostedInBothEnvelopesAsExactTexts) {
    const bool wordTask = GetParam();
    const std::string treatment = wordTask ? "match_word" : "match_color";
    const std::string isWord = wordTask ? "true" : "false";
    FinishRun(wordTask, TestType::MatchesUSD);

    // A trial carries its kind as a number, 2 for NotMatchUSD and 1 for MatchesRSU, while the run
    // and the history entry carry a name.
    const std::string first = R"({"responseTime":812.35,"isWord":)" + isWord + R"(,"wordOrder":0,"match":0,"correct":1,"testType":2})";
    const std::string second = R"({"responseTime":640,"isWord":)" + isWord + R"(,"wordOrder":1,"match":1,"correct":0,"testType":1})";
    const ExperimentData& run = History().experimentPushData;
    EXPECT_EQ(run.testType, "MatchesUSD") << "the kind drawn by the call that ended the run";
    EXPECT_EQ(run.experiment, "E2");
    EXPECT_EQ(run.treatment, treatment);
    EXPECT_EQ(run.trials, (std::vector<std::string>{first, second}));

    // The history entry holds the first trial's values, not a mean.
    const StroopSave& entry = History().stroopWrapper.myList.back();
    EXPECT_EQ(entry.playerID, "sam");
    EXPECT_EQ(entry.experiment, "E2");
    EXPECT_EQ(entry.treatment, treatment);
    EXPECT_EQ(entry.testType, "MatchesUSD");
    EXPECT_EQ(entry.responseTime, 812.35f);
    EXPECT_EQ(entry.isWord, wordTask);
    EXPECT_EQ(entry.wordOrder, 0);
    EXPECT_EQ(entry.match, 0);
    EXPECT_EQ(entry.correct, 1);
    EXPECT_EQ(History().currentExperiment, ExperimentType::Stroop);
    EXPECT_TRUE(Prefs().HasKey("Stroop"));

    // An assertion, because the lines below take the last request of each address and need one to
    // be there.
    ASSERT_TRUE(WaitForPosts(2));
    const auto older = services.RequestsTo("/gameData/add").back();
    const auto current = services.RequestsTo("/game-data").back();
    // Each trial is a string inside this text, which is itself quoted into the player, which is
    // quoted into the body. A quote in a trial therefore gains 1, then 3, then 7 backslashes, and
    // dropping one Quoted call breaks the match.
    const std::string gameData = R"({"testType":"MatchesUSD","experiment":"E2","treatment":")" + treatment +
                                 R"(","trials":[)" + Quoted(first) + "," + Quoted(second) + "]}";
    const std::string player = R"({"playerID":"sam","entryTime":")" + EntryTime(older.body) +
                               R"(","classCodeID":"ABC123&G7","splitTest":"A","gameData":)" + Quoted(gameData) + "}";
    EXPECT_EQ(older.body, R"({"table":"corvel_game_data","data":)" + Quoted(player) + "}");
    // Here the data are nested objects without escaping, and the first trial's values stand in
    // place of the trial list.
    EXPECT_EQ(current.body, R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":")" +
                                EntryTime(current.body) +
                                R"(","classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d41f0c6a9e",)"
                                R"("gameData":{"experiment":"E2","treatment":")" + treatment +
                                R"(","testType":"MatchesUSD","responseTime":812.35,"isWord":)" + isWord +
                                R"(,"wordOrder":0,"match":0,"correct":1}}})");
    // The expected bodies borrow their times from the actual ones, so an empty time would compare
    // equal without these two checks.
    EXPECT_FALSE(EntryTime(older.body).empty());
    EXPECT_FALSE(EntryTime(current.body).empty());
    EXPECT_EQ(History().stroopWrapper.myList.size(), 1u);
    EXPECT_EQ(scene.engine.Logs().Count("saving stroop"), 1u);
    EXPECT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothTasks, StroopPipelineTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WordTask" : "ColourTask"; });

}  // namespace
