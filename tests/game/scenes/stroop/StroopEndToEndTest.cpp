// The Stroop experiment through the real mindlab binary, headless and driven by a script, against
// the services played by a local HTTP server: from the menu through the instructions and 20
// answers to the chart, then back to the menu with the new row on the Stroop board, in both
// orientations. The uploaded trials tell which words were upside down, and the dumps of the trial
// screens must show exactly those turned.
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "game/ui/ScoreText.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int TRIALS = 20;
const char* const BUTTONS[] = {"redButton", "blueButton", "purpleButton", "greenButton", "orangeButton", "blackButton"};

// Every trial's screen is dumped, then a button is pressed a few frames later; the next word
// comes 0.2 s after the answer.
std::string AnswerTrials(const std::string& size) {
    std::string steps;
    for (int trial = 0; trial < TRIALS; ++trial) {
        steps += "frames " + std::to_string(3 + trial % 5) + "\n";
        steps += "dump trial" + std::to_string(trial) + "-" + size + ".json\n";
        if (trial == 6) steps += "screenshot stroop-trial-" + size + ".png\n";
        steps += "tap //" + std::string(BUTTONS[trial % 6]) + "\n";
        if (trial == 6) steps += "screenshot stroop-feedback-" + size + ".png\n";
        steps += "seconds 0.3\n";
    }
    return steps;
}

// The trials of the older envelope: its game data is carried as text, and each trial again as text.
json UploadedTrials(const std::string& body) {
    const json envelope = json::parse(body);
    const json player = json::parse(envelope["data"].get<std::string>());
    const json run = json::parse(player["gameData"].get<std::string>());
    json trials = json::array();
    for (const auto& trial : run["trials"]) trials.push_back(json::parse(trial.get<std::string>()));
    return trials;
}

class StroopEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(StroopEndToEnd, ARunGoesFromTheMenuThroughTwentyAnswersToTheChartAndOntoTheBoard) {
    const std::string size = GetParam();
    fixture::Services services;
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    fixture::SeedJoinedStudent(data);
    const std::string config = fixture::WriteConfig(folder.Path(), services);
    const std::string script = "seconds 2\n"
                               "expect-scene Menu\n"
                               "tap //mainPanel/experiment1\n"
                               "seconds 2\n"
                               "expect-scene Stroop\n"
                               "expect-active //colourInstruction true\n"
                               "screenshot stroop-instructions-" + size + ".png\n"
                               "tap //wordTask\n"
                               "expect-active //wordInstruction true\n"
                               "expect-active //colourInstruction false\n"
                               "screenshot stroop-word-task-" + size + ".png\n"
                               "tap //colourTask\n"
                               "expect-active //colourInstruction true\n"
                               "tap //startButton\n"
                               "expect-active //instructionPanel false\n"
                               "expect-text //progress/text \"Trial 1 of 20\"\n" +
                               AnswerTrials(size) +
                               "frames 3\n"
                               "expect-active //resultPanel true\n"
                               "expect-active //gamePanel false\n"
                               "expect-log \"saving stroop\"\n"
                               "expect-log \"Frame audit (Stroop): \"\n"
                               "expect-log \" over 20 stimuli\"\n"
                               "screenshot stroop-chart-" + size + ".png\n"
                               "dump chart-" + size + ".json\n"
                               "tap //resultPanel/backToMenu\n"
                               "seconds 2\n"
                               "expect-scene Menu\n"
                               "tap //leaderButton\n"
                               "frames 2\n"
                               "tap //leaderTab1\n"
                               "frames 3\n"
                               "expect-text //stroopBoard/MenuLeaderRow/player sam\n"
                               "screenshot stroop-board-" + size + ".png\n"
                               "dump menu-" + size + ".json\n"
                               "seconds 1\n";
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "stroop", script, data, config, size);
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
    for (const char* shot : {"stroop-instructions-", "stroop-trial-", "stroop-chart-", "stroop-board-"})
        EXPECT_TRUE(fs::exists(run.shots / (std::string(shot) + size + ".png"))) << shot;

    // The class got both envelopes once; the older one holds the 20 trials in answer order.
    ASSERT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    ASSERT_EQ(services.RequestsTo("/game-data").size(), 1u);
    const json trials = UploadedTrials(services.RequestsTo("/gameData/add")[0].body);
    ASSERT_EQ(trials.size(), static_cast<std::size_t>(TRIALS));

    // Each dumped trial screen turns its word exactly when that trial was an upside-down one.
    int right = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        const json& record = trials[static_cast<std::size_t>(trial)];
        right += record["correct"].get<int>();
        const json dump = fixture::ReadDump(run.shots / ("trial" + std::to_string(trial) + "-" + size + ".json"));
        const json* word = fixture::FindNode(dump, "word");
        ASSERT_NE(word, nullptr);
        const bool upsideDown = record["wordOrder"].get<int>() == 0;
        EXPECT_EQ((*word)["rotation"].get<float>(), upsideDown ? 180.0f : 0.0f) << "trial " << trial;
        const json* progress = fixture::FindNode(dump, "progress");
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(fixture::TextIn((*progress)["children"][0]), "Trial " + std::to_string(trial + 1) + " of 20");
    }

    // The chart counts the right answers and writes every mean with two decimals.
    const json chart = fixture::ReadDump(run.shots / ("chart-" + size + ".json"));
    const json* correct = fixture::FindNode(chart, "correct");
    ASSERT_NE(correct, nullptr);
    EXPECT_EQ(fixture::TextIn((*correct)["children"][0]), std::to_string(right) + " of 20 right");
    for (const char* bar : {"rightSideUpBars0", "rightSideUpBars1", "upsideDownBars0", "upsideDownBars1"}) {
        const json* node = fixture::FindNode(chart, bar);
        ASSERT_NE(node, nullptr) << bar;
        EXPECT_GT((*node)["rect"][3].get<float>(), 0) << bar;
        const std::string mean = fixture::TextIn(*fixture::FindNode(*node, "mean"));
        ASSERT_GE(mean.size(), 4u) << mean;
        EXPECT_EQ(mean[mean.size() - 3], '.') << mean;
    }

    // The board's new row shows the first trial's time, as the stored history holds it.
    engine::SqlitePreferenceStore store(data);
    const json history = json::parse(store.GetString("Stroop"));
    ASSERT_EQ(history["myList"].size(), 1u) << history.dump();
    EXPECT_EQ(history["myList"][0]["responseTime"].get<float>(), trials[0]["responseTime"].get<float>());
    const json menu = fixture::ReadDump(run.shots / ("menu-" + size + ".json"));
    const json* row = fixture::FindNode(menu, "MenuLeaderRow");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(fixture::TextIn(*fixture::FindNode(*row, "score")), game::FormatScore(trials[0]["responseTime"].get<float>()));
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, StroopEndToEnd, ::testing::Values("1280x720", "720x1280"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
