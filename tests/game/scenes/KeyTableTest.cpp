// The keys on every screen, through the real mindlab binary: on each screen of the walk Return
// presses the one main action and Escape goes back (or closes what is open), as the screen's
// buttons would. One row per screen and key; the walk reaches each screen from the one before.
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct KeyRow {
    std::string screen;
    std::string reach;   // steps from where the row before left the app
    std::string key;     // Return or Escape
    std::string expect;  // steps that hold once the key has done its work
};

std::string AnswerSearchTrials() {
    std::string steps;
    for (int trial = 0; trial < 40; ++trial) steps += "frames 4\nkey " + std::string(trial % 2 ? "F" : "J") + "\n";
    return steps + "frames 5\n";
}

// Every IAT trial answered with E, and with I where the X shows; each part's instructions closed
// with Return.
std::string AnswerIatTrials() {
    std::string steps;
    for (int trial = 0; trial < 105; ++trial)
        steps += "frames " + std::to_string(3 + trial % 5) +
                 "\nkey E\nif-active //errorMark true key I\nif-active //panel true key Return\n";
    return steps + "frames 5\n";
}

const std::string SEARCH_RUN = "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\n"
                               "key Return\nframes 2\n" + AnswerSearchTrials();

const std::vector<KeyRow> ROWS = {
    {"the information pages", "tap //infoButton\nseconds 0.3\n", "Escape", "expect-active //mainInfo false\n"},
    {"the leaderboards", "tap //leaderButton\nseconds 0.3\n", "Escape", "expect-active //mainLeader false\n"},
    {"the settings", "tap //settingsButton\nseconds 0.5\n", "Escape",
     "seconds 0.3\nexpect-active //settingsBlurPanel false\n"},
    {"the visual search start", "tap //mainPanel/experiment0\nseconds 2\n", "Escape",
     "seconds 2\nexpect-scene Menu\n"},
    {"the visual search introduction", "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\n",
     "Escape", "frames 2\nexpect-active //beginButton false\nexpect-active //simpleDefault true\n"},
    {"the visual search introduction", "tap //simpleDefault\nframes 2\n", "Return",
     "frames 2\nexpect-active //presentButton true\n"},
    {"the visual search results", AnswerSearchTrials(), "Return", "seconds 2\nexpect-scene Menu\n"},
    {"the visual search results", SEARCH_RUN, "Escape", "seconds 2\nexpect-scene Menu\n"},
    {"the Stroop start", "tap //mainPanel/experiment1\nseconds 2\n", "Escape", "seconds 2\nexpect-scene Menu\n"},
    {"the IAT's choice of words", "tap //mainPanel/experiment2\nseconds 2\n", "Escape",
     "seconds 2\nexpect-scene Menu\n"},
    {"the IAT's question", "tap //mainPanel/experiment2\nseconds 2\ntap //scienceVariant\nframes 2\n", "Escape",
     "frames 2\nexpect-active //variantPanel true\n"},
    {"the IAT's headlines", "tap //scienceVariant\nframes 2\ntap //genderGirl\nframes 2\n", "Return",
     "seconds 3.2\nexpect-active //nextButton true\n"},
    {"the IAT's instructions",
     "tap //nextButton\nseconds 3.2\ntap //nextButton\nseconds 3.2\ntap //nextButton\nseconds 3.2\n"
     "tap //nextButton\nseconds 3.2\ntap //startButton\nframes 2\n",
     "Return", "frames 2\nexpect-active //readyButton false\n"},
    {"the IAT's details", AnswerIatTrials() + "expect-active //resultsPanel true\ntap //detailsButton\nframes 2\n",
     "Escape", "frames 2\nexpect-active //resultsPanel true\n"},
    {"the IAT's details", "tap //detailsButton\nframes 2\n", "Return", "frames 2\nexpect-active //resultsPanel true\n"},
    {"the IAT's results", "", "Escape", "seconds 2\nexpect-scene Menu\n"},
};

class KeyTable : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyTable, ReturnPressesTheMainActionAndEscapeGoesBackOnEveryScreen) {
    fixture::Services services;
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    fixture::SeedJoinedStudent(data);
    const std::string config = fixture::WriteConfig(folder.Path(), services);
    std::string script = "seconds 2\nexpect-scene Menu\n";
    for (const KeyRow& row : ROWS)
        script += "# " + row.screen + ", " + row.key + "\n" + row.reach + "key " + row.key + "\n" + row.expect;
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "keys", script, data, config, GetParam());
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, KeyTable, ::testing::Values("1280x720", "720x1280"));

}  // namespace
