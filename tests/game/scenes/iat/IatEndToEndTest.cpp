// The implicit association test through the real mindlab binary, headless and driven by a
// script, against the services played by a local HTTP server: from the menu through the choice
// of words, the question and the headlines, all seven parts answered (a wrong press corrected
// when the X shows), to the score, the details and a new row on the menu's IAT board.
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "game/iat/DisplayIAResults.h"
#include "game/ui/ScoreText.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using fixture::FindNode;
using fixture::TextIn;

// Every trial pressed left first, a few frames after it shows; when the X shows the right side
// is pressed, and each part's instructions are read and closed.
std::string AnswerAllParts(const std::string& size) {
    std::string steps = "tap //readyButton\n";
    for (int trial = 0; trial < 105; ++trial) {
        steps += "frames " + std::to_string(3 + trial % 5) + "\n"
                 "tap //leftButton\n";
        if (trial == 33) steps += "screenshot iat-trial-" + size + ".png\n";
        steps += "if-active //errorMark true tap //rightButton\n"
                 "if-active //panel true tap //readyButton\n";
    }
    return steps;
}

std::string HeadlineStrip() {
    std::string steps;
    for (int press = 0; press < 5; ++press) steps += "tap //nextButton\nseconds 3.2\n";
    return steps;
}

struct Orientation {
    const char* size;
    const char* splitGroup;
    const char* treatment;
};

class IatEndToEnd : public ::testing::TestWithParam<Orientation> {};

TEST_P(IatEndToEnd, AWholeTestRunsFromTheMenuToTheScoreAndOntoTheBoard) {
    const Orientation o = GetParam();
    const std::string size = o.size;
    fixture::Services services;
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    fixture::SeedJoinedStudent(data);
    if (*o.splitGroup) engine::SqlitePreferenceStore(data).SetString("SplitTest", o.splitGroup);
    const std::string config = fixture::WriteConfig(folder.Path(), services);
    const std::string script = "seconds 2\n"
                               "expect-scene Menu\n"
                               "tap //mainPanel/experiment2\n"
                               "seconds 2\n"
                               "expect-scene IAT\n"
                               "screenshot iat-variant-" + size + ".png\n"
                               "tap //scienceVariant\n"
                               "frames 2\n"
                               "screenshot iat-question-" + size + ".png\n"
                               "tap //genderGirl\n"
                               "frames 2\n"
                               "screenshot iat-headlines-" + size + ".png\n" +
                               HeadlineStrip() +
                               "expect-active //startButton true\n"
                               "expect-active //nextButton false\n"
                               "screenshot iat-headlines-end-" + size + ".png\n"
                               "dump headlines-" + size + ".json\n"
                               "tap //startButton\n"
                               "frames 2\n"
                               "expect-text //testInstructions1 \"Part 1 of 7\"\n"
                               "screenshot iat-instructions-" + size + ".png\n" +
                               AnswerAllParts(size) +
                               "frames 5\n"
                               "expect-active //resultsPanel true\n"
                               "expect-active //panel2 false\n"
                               "screenshot iat-results-" + size + ".png\n"
                               "dump results-" + size + ".json\n"
                               "tap //detailsButton\n"
                               "frames 2\n"
                               "screenshot iat-details-" + size + ".png\n"
                               "tap //detailsBack\n"
                               "tap //backToMenu\n"
                               "seconds 2\n"
                               "expect-scene Menu\n"
                               "tap //leaderButton\n"
                               "frames 2\n"
                               "tap //leaderTab2\n"
                               "frames 3\n"
                               "expect-text //iatBoard/MenuLeaderRow/player sam\n"
                               "screenshot iat-board-" + size + ".png\n"
                               "dump menu-" + size + ".json\n";
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "iat", script, data, config, size);
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
    for (const char* shot : {"iat-results-", "iat-details-", "iat-board-", "iat-trial-"})
        EXPECT_TRUE(fs::exists(run.shots / (shot + size + ".png"))) << shot;

    // The stored run: the student's answer, the treatment of the split-test group, the score.
    engine::SqlitePreferenceStore store(data);
    const nlohmann::json history = nlohmann::json::parse(store.GetString("Iat"));
    ASSERT_EQ(history["myList"].size(), 1u) << history.dump();
    const nlohmann::json& entry = history["myList"][0];
    EXPECT_EQ(entry["playerID"], "sam");
    EXPECT_EQ(entry["experiment"], "IAT");
    EXPECT_EQ(entry["testType"], "1");
    EXPECT_EQ(entry["treatment"], o.treatment);
    ASSERT_TRUE(entry["dScore"].is_number()) << entry.dump();
    const float score = entry["dScore"].get<float>();

    // The score on the results screen and the board's row are the stored one, with two decimals.
    const nlohmann::json results = fixture::ReadDump(run.shots / ("results-" + size + ".json"));
    const nlohmann::json* panel = FindNode(results, "resultsPanel");
    ASSERT_NE(panel, nullptr);
    const nlohmann::json* word = FindNode(*panel, "word");
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(std::regex_match(TextIn(*word), std::regex(R"(-?\d\.\d\d)"))) << TextIn(*word);
    EXPECT_NEAR(std::stof(TextIn(*word)), score, 0.006f);
    std::vector<int> markers;
    for (int i = 0; i < game::DisplayIAResults::MARKERS; ++i) {
        const nlohmann::json* line = FindNode(results, "lines" + std::to_string(i));
        ASSERT_NE(line, nullptr);
        if (line->value("active", false)) markers.push_back(i);
    }
    EXPECT_EQ(markers, game::DisplayIAResults::MarkersFor(score)) << score;
    const nlohmann::json menu = fixture::ReadDump(run.shots / ("menu-" + size + ".json"));
    const nlohmann::json* row = FindNode(menu, "iatBoard");
    ASSERT_NE(row, nullptr);
    const nlohmann::json* shown = FindNode(*row, "score");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextIn(*shown), game::FormatScore(score));

    // The headlines of the group: women's achievements in science for group B, news otherwise.
    const nlohmann::json strip = fixture::ReadDump(run.shots / ("headlines-" + size + ".json"));
    const nlohmann::json* first = FindNode(strip, "headline0");
    ASSERT_NE(first, nullptr);
    const std::string headline = TextIn(*FindNode(*first, "text"));
    EXPECT_EQ(headline.find("Marie Curie") != std::string::npos, std::string(o.treatment) == "counter") << headline;

    // Both uploads went out, the older one with the final result as its one trial.
    ASSERT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    ASSERT_EQ(services.RequestsTo("/game-data").size(), 1u);
    EXPECT_NE(services.RequestsTo("/gameData/add")[0].body.find(R"(\\\\\\\"gender\\\\\\\":1,)"), std::string::npos);
}

// The answer keys as a keyboard sends them (the key with its typed letter), and the two-line corner
// labels of a combined part matched by a script.
TEST(IatKeys, EAndIAnswerEveryTrialAndAScriptReadsTheTwoLineLabels) {
    fixture::Services services;
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    fixture::SeedJoinedStudent(data);
    const std::string config = fixture::WriteConfig(folder.Path(), services);
    std::string script = "seconds 2\ntap //mainPanel/experiment2\nseconds 2\ntap //scienceVariant\nframes 2\n"
                         "tap //genderGirl\nframes 2\n" +
                         HeadlineStrip() + "tap //startButton\nframes 2\ntap //readyButton\n";
    for (int trial = 0; trial < 105; ++trial) {
        if (trial == 2) script += "expect-text //progress/text \"Part 1 of 7, trial 2 of 15\"\n";
        if (trial == 45)
            script += "expect-text //cornerInstruct \"<b>Liberal Arts</b>\\n<b>Female</b>\"\n"
                      "if-text //cornerInstruct2 \"<b>Science</b>\\n<b>Male</b>\" screenshot iat-combined.png\n";
        script += "frames " + std::to_string(3 + trial % 5) + "\nkey E\n"
                  "if-active //errorMark true key I\nif-active //panel true tap //readyButton\n";
    }
    script += "frames 5\nexpect-active //resultsPanel true\n";
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "keys", script, data, config, "1280x720");
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
    EXPECT_TRUE(fs::exists(run.shots / "iat-combined.png")) << "the two-line label matched";
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, IatEndToEnd,
                         ::testing::Values(Orientation{"1280x720", "B", "counter"}, Orientation{"720x1280", "", "neutral"}),
                         [](const auto& info) { return std::string(info.param.size); });

}  // namespace
