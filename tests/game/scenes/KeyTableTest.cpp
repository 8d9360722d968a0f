// The keys on every screen, through the real mindlab binary: on each screen of the walk Return
// presses the one main action and Escape goes back (or closes what is open), as the screen's
// buttons would. One row per screen and key; the walk reaches each screen from the one before,
// from a fresh install through the start-up panels to every experiment and the designer.
#include "tests/game/scenes/BinaryScript.h"
#include "tests/game/scenes/ServicesByWhatIsSent.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Turns two tables of rows into one long script and runs it once per window size through the
// binary against a local server. Each row adds its steps to reach a screen, one key press and the
// steps that must then hold. The rows share a single running app, so a row starts exactly where
// the one before it ended. Adding, removing or moving a row therefore changes the starting point
// of those after it. The exit code of the run decides the test, and the script's own expect and
// wait steps do the checking.
struct KeyRow {
    // Only a label for the script. Several rows may carry the same one, since a screen gets a row
    // for each key or each way of arriving there.
    std::string screen;
    // Empty when the row before already ended on this screen. Otherwise it must end in a newline,
    // because the key step is appended straight after it.
    std::string reach;   // steps from where the row before left the app
    std::string key;     // Return or Escape
    std::string expect;  // steps that hold once the key has done its work
};

// Plays a whole visual search run, and expects the trials to have been started already. The keys
// follow a fixed pattern and do not look at what a trial shows, so they say nothing about right or
// wrong answers.
std::string AnswerSearchTrials() {
    std::string steps;
    // Trial 0 presses J, trial 1 presses F and so on, which gives 20 presses of each key over the
    // 40 trials.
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

// Goes from the menu to the results in one piece, for the Escape row: the Return row before it has
// already left the results for the menu, so a second run is needed. It must stay defined above
// ROWS, which copies it while the file's constants are being initialised in order.
const std::string SEARCH_RUN = "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\n"
                               "key Return\nframes 2\n" + AnswerSearchTrials();

// Clears a text field that holds a refused entry (Change selects it, so the first key replaces it).
std::string Retype(const std::string& field, const std::string& text) {
    // Six Backspaces are enough for the longest refused entry in the tables, GONE1 with five
    // characters. The new text is typed but not confirmed; the key of the row that uses this does
    // that.
    return "type //" + field + " \"\"\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
           "key Backspace\ntype //" + field + " " + text + "\n";
}

// A fresh install: the opening question and its help, the portal code refused and then found, the
// nickname refused and then saved; then the profile's cards opened from the settings.
const std::vector<KeyRow> STARTUP_ROWS = {
    {"the opening question, which has no way back", "seconds 1\n", "Escape",
     "seconds 0.5\nexpect-active //classQuestion true\nexpect-active //quitPanel false\n"},
    {"the question to set up later", "tap //questionLater\nseconds 0.5\n", "Escape",
     "seconds 0.5\nexpect-active //classQuestion true\n"},
    {"the opening question's help", "tap //classQuestion//questionHelpButton\nseconds 0.5\n", "Return",
     "seconds 0.5\nexpect-active //questionHelp false\nexpect-active //classQuestion true\n"},
    {"the opening question's help", "tap //classQuestion//questionHelpButton\nseconds 0.5\n", "Escape",
     "seconds 0.5\nexpect-active //questionHelp false\nexpect-active //quitPanel false\n"},
    {"the opening question", "", "Return", "seconds 0.5\nexpect-active //classPanel true\n"},
    {"the portal code", "", "Escape", "seconds 0.5\nexpect-active //classQuestion true\n"},
    {"the portal code", "key Return\nseconds 0.5\ntype //classCodeInput GONE1\n", "Return",
     "wait-active //classFail\nseconds 0.3\n"},
    {"the portal code not found", "", "Escape", "seconds 0.5\nexpect-active //classPanel true\n"},
    {"the portal code not found", "key Return\nwait-active //classFail\nseconds 0.3\n", "Return",
     "seconds 0.5\nexpect-active //classPanel true\n"},
    {"the portal code", Retype("classCodeInput", "ABC123"), "Return", "wait-active //classSuccess\nseconds 0.3\n"},
    {"the class joined", "", "Escape", "seconds 0.5\nexpect-active //playerPanel true\n"},
    {"the nickname", "", "Escape", "seconds 0.5\nexpect-active //noPlayer true\n"},
    {"the question to go on without a nickname", "", "Escape", "seconds 0.5\nexpect-active //playerPanel true\n"},
    {"the nickname", "type //studentIdInput rude\n", "Return", "wait-active //playerFail\nseconds 0.3\n"},
    {"the nickname refused", "", "Escape", "seconds 0.5\nexpect-active //playerPanel true\n"},
    {"the nickname", Retype("studentIdInput", "sam"), "Return", "wait-active //playerSuccess\nseconds 0.3\n"},
    {"the nickname saved", "", "Return", "seconds 3\nexpect-scene Menu\n"},
    {"the portal code from the settings",
     "seconds 1\ntap //settingsButton\nseconds 0.5\ntap //classCodeRow//editButton\nseconds 0.5\n", "Escape",
     "seconds 0.5\nexpect-active //classPanel false\nexpect-active //settingsBlurPanel true\n"},
    {"the nickname from the settings", "tap //nicknameRow//editButton\nseconds 0.5\n", "Escape",
     "seconds 0.5\nexpect-active //playerPanel false\nexpect-active //settingsBlurPanel true\n"},
    {"the group from the settings", "tap //splitTestRow//editButton\nseconds 0.5\n", "Escape",
     "seconds 0.5\nexpect-active //splitPanel false\nexpect-active //settingsBlurPanel true\n"},
    {"the group from the settings", "tap //splitTestRow//editButton\nseconds 0.5\n", "Return",
     "seconds 0.5\nexpect-active //splitSuccess true\n"},
    {"the group saved", "", "Escape", "seconds 0.5\nexpect-active //splitSuccess false\nexpect-active //settingsBlurPanel true\n"},
    {"the settings", "", "Escape", "seconds 0.3\nexpect-active //settingsBlurPanel false\n"},
};

// Starts in the menu with the settings closed, as the last start-up row leaves it. A key that
// leaves a screen makes the next row for that screen walk back in. The rows also share work:
// Return on the IAT's headlines is the first of five presses of the next button, and the
// instructions row taps the other four before the start button.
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
    {"the designer's target", "tap //mainPanel/experiment0\nseconds 2\ntap //shapesDesign\nseconds 0.3\n", "Escape",
     "seconds 0.3\nexpect-active //selectTarget false\nexpect-active //shapesDesign true\n"},
    {"the designer's target, none chosen", "tap //shapesDesign\nseconds 0.3\n", "Return",
     "seconds 0.3\nexpect-active //selectTarget true\nexpect-text //selectTarget/title \"Select a Target\"\n"},
    {"the designer's target", "seconds 3\ntap //colours/colour0\ntap //shapes/triangle\n", "Return",
     "seconds 0.3\nexpect-text //selectTarget/title \"Select Distractors\"\n"},
    {"the designer's distractors", "", "Escape", "seconds 0.3\nexpect-text //selectTarget/title \"Select a Target\"\n"},
    {"the designer's distractors", "key Return\nseconds 0.3\ntap //colours/colour3\ntap //shapes/square\n", "Return",
     "seconds 0.3\nexpect-active //selectTarget/trials true\n"},
    {"the designer's trials", "", "Escape",
     "seconds 0.3\nexpect-active //selectTarget/trials false\nexpect-text //selectTarget/title \"Select Distractors\"\n"},
    {"the designer's trials", "key Return\nseconds 0.3\n", "Return", "seconds 0.5\nexpect-active //beginButton true\n"},
    {"the designed experiment's introduction", "", "Escape",
     "seconds 0.5\nexpect-active //beginButton false\nexpect-active //selectTarget true\n"},
    {"the designer's letters", "tap //designBack\nseconds 0.3\ntap //designBack\nseconds 0.3\ntap //designBack\n"
     "seconds 0.3\ntap //lettersDesign\nseconds 0.3\ntype //targetField T\ntype //distractorField LLK\nkey Return\n",
     "Return", "seconds 0.3\nexpect-active //selectTarget/trials true\n"},
    {"the designer's trials", "", "Return", "seconds 0.5\nexpect-active //beginButton true\n"},
    {"the designed experiment's introduction", "", "Return", "frames 2\nexpect-active //presentButton true\n"},
};

// The parameter is the window size, handed on as text to the binary. There is no shared fixture
// state, so each size gets its own server, folder and walk.
class KeyTable : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyTable, ReturnPressesTheMainActionAndEscapeGoesBackOnEveryScreen) {
    support::LocalHttpServer server;
    // One walk needs both outcomes, so a fixed answer would not do: GONE1 must be refused and
    // ABC123 found, then the nickname rude refused and sam saved.
    fixture::AnswerByWhatIsSent(server);
    server.Start();
    support::TempDir folder;
    // Left unseeded on purpose of the walk: with a joined student's preferences in it, the app
    // would go straight to the menu and the first start-up row would not find its question.
    const fs::path data = folder.Path() / "data";
    const std::string config = fixture::WriteConfigFor(folder.Path() / "mindlab.toml", server);
    std::string script;
    // The start-up rows come first because ROWS expects the menu. The opening question's Return
    // row, which has no steps to reach it, becomes "# the opening question, Return", "key Return",
    // "seconds 0.5" and "expect-active //classPanel true". Nothing is put between the rows, so the
    // expected steps must end in a newline too, or the next row's label would run into them.
    for (const auto* rows : {&STARTUP_ROWS, &ROWS})
        for (const KeyRow& row : *rows)
            script += "# " + row.screen + ", " + row.key + "\n" + row.reach + "key " + row.key + "\n" + row.expect;
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "keys", script, data, config, GetParam());
    // The message holds the exit code and all the output of the run, which is what there is to
    // tell which row of the long walk failed.
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
}

// Without a name generator the cases are numbered: 0 is landscape and 1 is portrait. Both play the
// same rows, so a step must work in either layout.
INSTANTIATE_TEST_SUITE_P(BothOrientations, KeyTable, ::testing::Values("1280x720", "720x1280"));

}  // namespace
