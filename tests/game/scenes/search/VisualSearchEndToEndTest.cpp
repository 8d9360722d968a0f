// The visual search through the real mindlab binary, headless and driven by scripts, against the
// services played by a local HTTP server: the "Simple" experiment from the menu through its 40
// trials to the chart and back to a new row on the menu's board, and a designed shape experiment
// saved in one start and loaded from the saved list in the next.
#include "game/ui/ScoreText.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using fixture::FindNode;
using fixture::RunScript;
using fixture::ScriptRun;
using fixture::SeedJoinedStudent;
using fixture::TextIn;
using fixture::WriteConfig;

// Answers every trial by turns, a few frames after it shows, so that the times differ.
std::string AnswerTrials(int count) {
    // Each trial adds two script lines, a wait and a tap. The wait runs from 4 to 9 frames and
    // starts over, so trial 0 waits 4, trial 5 waits 9 and trial 6 waits 4 again.
    std::string steps;
    for (int trial = 0; trial < count; ++trial) {
        steps += "frames " + std::to_string(4 + trial % 6) + "\n";
        // The script cannot ask whether a target is shown, so the taps follow a fixed pattern:
        // present for trials 0, 3, 6 and so on, absent for the two after each. Forty trials give
        // 14 taps on present and 26 on absent, whether they are right or wrong.
        steps += trial % 3 == 0 ? "tap //presentButton\n" : "tap //absentButton\n";
    }
    return steps;
}

std::string Fail(const ScriptRun& run) { return run.Failure(); }

// The size is kept as text because it is used as text: it goes into the names of the screenshots
// and dumps and is handed to the script run.
class SimpleEndToEnd : public ::testing::TestWithParam<const char*> {};

// Works in two stages. The script plays the run inside the binary and checks the screens as it
// goes; once the process has ended, the test reads the preference store, the two dumps and the
// requests the local services received, and compares them with each other.
TEST_P(SimpleEndToEnd, TheSimpleExperimentRunsFromTheMenuToTheChartAndOntoTheBoard) {
    const std::string size = GetParam();
    fixture::Services services;
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    // The folder must exist before the student is seeded into it, and the seeding comes before the
    // run, because the script later expects the player's name sam on the board.
    fs::create_directories(data);
    SeedJoinedStudent(data);
    const std::string config = WriteConfig(folder.Path(), services);
    // The script is one string with a command on each line. The two dumps are taken while their
    // screen is up, the chart's before the return to the menu and the board's after its button was
    // tapped.
    const std::string script = "seconds 2\n"
                               "expect-scene Menu\n"
                               "tap //mainPanel/experiment0\n"
                               "seconds 2\n"
                               "expect-scene PatternRecognition\n"
                               "expect-text //simpleDefaultLine \"An M among Os: the target pops out.\"\n"
                               "tap //simpleDefault\n"
                               "frames 2\n"
                               "expect-text //alphaBeginning/aTarg M\n"
                               "expect-text //alphaBeginning/trials 40\n"
                               "tap //beginButton\n" +
                               AnswerTrials(40) +
                               "frames 5\n"
                               "expect-active //resultPanel true\n"
                               "expect-active //presentButton false\n"
                               "screenshot simple-chart-" + size + ".png\n"
                               "dump chart-" + size + ".json\n"
                               "tap //backToMenu\n"
                               "seconds 2\n"
                               "expect-scene Menu\n"
                               "tap //leaderButton\n"
                               "frames 3\n"
                               "expect-text //patternBoard/MenuLeaderRow/player sam\n"
                               "screenshot menu-board-" + size + ".png\n"
                               "dump menu-" + size + ".json\n"
                               "seconds 1\n";
    const ScriptRun run = RunScript(folder.Path(), "simple", script, data, config, size);
    // Fatal, because the files read below are written by the script and may not be there after a
    // run that failed.
    ASSERT_EQ(run.result.exitCode, 0) << Fail(run);
    EXPECT_TRUE(fs::exists(run.shots / ("simple-chart-" + size + ".png")));
    EXPECT_TRUE(fs::exists(run.shots / ("menu-board-" + size + ".png")));

    // The board's row shows the stored run's score, the first trial's time, with two decimals.
    engine::SqlitePreferenceStore store(data);
    const nlohmann::json history = nlohmann::json::parse(store.GetString("Pattern"));
    // The folder was new, so the one entry is the run just played. The count is checked fatally
    // before entry 0 is read.
    ASSERT_EQ(history["myList"].size(), 1u) << history.dump();
    const float first = history["myList"][0]["responseTime"].get<float>();
    EXPECT_GT(first, 0);
    std::ifstream menuDump(run.shots / ("menu-" + size + ".json"));
    const nlohmann::json menu = nlohmann::json::parse(menuDump);
    const nlohmann::json* row = FindNode(menu, "MenuLeaderRow");
    ASSERT_NE(row, nullptr);
    // Searched below the row and not in the whole dump, so a node of the same name elsewhere in
    // the menu is not taken instead.
    const nlohmann::json* score = FindNode(*row, "score");
    ASSERT_NE(score, nullptr);
    // The expected text comes from the game's own formatter, so the test compares the value and
    // does not repeat the rounding rule.
    EXPECT_EQ(TextIn(*score), game::FormatScore(first));

    // Every drawn mean has two decimals, and the chart has a bar with trials in each group.
    std::ifstream chartDump(run.shots / ("chart-" + size + ".json"));
    const nlohmann::json chart = nlohmann::json::parse(chartDump);
    for (int i = 0; i < 4; ++i) {
        const nlohmann::json* bar = FindNode(chart, "tarAbsentBars" + std::to_string(i));
        ASSERT_NE(bar, nullptr);
        const nlohmann::json* mean = FindNode(*bar, "mean");
        ASSERT_NE(mean, nullptr);
        const std::string text = TextIn(*mean);
        // The shortest text with two decimals, such as "1.23", has four characters. Checking this
        // first also keeps size() - 3 from wrapping around on a shorter text; for "1.23" the index
        // is 1, the point.
        ASSERT_GE(text.size(), 4u) << text;
        EXPECT_EQ(text[text.size() - 3], '.') << text;
    }

    // A ready-made run goes to both services, the older one first.
    EXPECT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u);
}

// The test names carry the size, so both runs can be told apart and picked with a filter.
INSTANTIATE_TEST_SUITE_P(BothOrientations, SimpleEndToEnd, ::testing::Values("1280x720", "720x1280"),
                         [](const auto& info) { return std::string(info.param); });

// Starts the binary three times on one data folder: to design and run an experiment, to load and
// run it again, and to export what is stored. Nothing but the folder passes from one start to the
// next.
TEST(VisualSearchEndToEnd, ADesignedShapeExperimentIsSavedAndLoadedFromTheListInAFreshStart) {
    fixture::Services services;
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    SeedJoinedStudent(data);
    const std::string config = WriteConfig(folder.Path(), services);
    // Both scripts begin with these steps, from the menu to the shape design screen, where the
    // saved list is shown as well.
    const std::string toScene = "seconds 2\n"
                                "expect-scene Menu\n"
                                "tap //mainPanel/experiment0\n"
                                "seconds 2\n"
                                "tap //shapesDesign\n"
                                "frames 2\n";
    // The drag moves the handle far beyond the slider's left end, so the value stops at its
    // minimum of 4, down from 20. That is why the script answers exactly four trials before it
    // expects the chart.
    const std::string design = toScene +
                               "tap //colours/colour0\n"
                               "tap //shapes/triangle\n"
                               "tap //nextButton\n"
                               "expect-text //selectTarget/title \"Select Distractors\"\n"
                               "tap //colours/colour1\n"
                               "tap //shapes/square\n"
                               "tap //nextButton\n"
                               "expect-active //selectTarget/trials true\n"
                               "expect-text //trialValue 20\n"
                               "drag //trialSlider/handle -2000 0 5\n"
                               "frames 2\n"
                               "expect-text //trialValue 4\n"
                               "type //nameField \"Red triangle\"\n"
                               "key Return\n"
                               "screenshot design-trials.png\n"
                               "tap //startButton\n"
                               "frames 2\n"
                               "tap //beginButton\n" +
                               AnswerTrials(4) +
                               "frames 5\n"
                               "expect-active //resultPanel true\n"
                               "screenshot design-chart.png\n";
    const ScriptRun first = RunScript(folder.Path(), "design", design, data, config);
    ASSERT_EQ(first.result.exitCode, 0) << Fail(first);
    // The second start depends on this file, so a missing one ends the test here and not later
    // with a confusing script failure.
    ASSERT_TRUE(fs::exists(data / "sp_experiments.dat"));

    // The name and the count of 4 are expected before anything is entered in this start, so they
    // can come only from the saved design. Loading it skips the target screen and goes straight to
    // the introduction of the run.
    const std::string reload = toScene +
                               "expect-text //savedList/SearchSavedEntry/expName \"Red triangle\"\n"
                               "expect-text //savedList/SearchSavedEntry/trialNum 4\n"
                               "screenshot saved-list.png\n"
                               "tap //savedList/SearchSavedEntry\n"
                               "frames 2\n"
                               "expect-active //selectTarget false\n"
                               "expect-text //shapesBeginning/trials 4\n"
                               "tap //beginButton\n" +
                               AnswerTrials(4) +
                               "frames 5\n"
                               "expect-active //resultPanel true\n"
                               "screenshot reloaded-chart.png\n";
    // Uses the same data folder and configuration as the first run, but another run name.
    const ScriptRun second = RunScript(folder.Path(), "reload", reload, data, config);
    ASSERT_EQ(second.result.exitCode, 0) << Fail(second);
    EXPECT_TRUE(fs::exists(second.shots / "reloaded-chart.png"));

    // A fresh start names its design "An Experiment", so running the loaded design saves it again
    // under that name, after the original; a designed run uploads nothing.
    const auto exported = support::RunProcess(support::MindlabBinary(), {"experiments", "export", "--data-dir", data.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const nlohmann::json saved = nlohmann::json::parse(exported.out);
    // Two entries are required before they are indexed: the design from the first start and the
    // copy saved by the second.
    ASSERT_EQ(saved["shapeTests"].size(), 2u) << exported.out;
    EXPECT_EQ(saved["shapeTests"][0]["name"], "Red triangle");
    EXPECT_EQ(saved["shapeTests"][0]["numTrials"], 4);
    EXPECT_EQ(saved["shapeTests"][0]["curTarget"]["myShape"], "Triangle");
    EXPECT_EQ(saved["shapeTests"][0]["distractor"]["myShape"], "Square");
    EXPECT_EQ(saved["shapeTests"][1]["name"], "An Experiment");
    // The whole target is compared, not just its shape, so a colour lost while saving or loading
    // would show too.
    EXPECT_EQ(saved["shapeTests"][1]["curTarget"], saved["shapeTests"][0]["curTarget"]);
    EXPECT_TRUE(saved["alphaTests"].empty());
    // The same services object stood behind both scripted runs, so an empty list here covers the
    // two of them.
    EXPECT_TRUE(services.RequestsTo("/game-data").empty());
    EXPECT_TRUE(services.RequestsTo("/gameData/add").empty());
}

}  // namespace
