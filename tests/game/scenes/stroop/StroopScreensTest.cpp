// Draws the Stroop screens headless in landscape and portrait, saves each picture (to
// $MINDLAB_TEST_SHOTS when set) and checks what a student meets: readable texts and touch targets
// on every screen, the task choice, the answer buttons in the same place on every trial, taps and
// the keys 1 to 6 through the real input routing, a double tap that counts once, the question
// before a run is thrown away, and the chart with a way to run again.
#include "game/results/PersistentData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/menu/MainMenuScene.h"
#include "game/scenes/stroop/StroopScene.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/ExperimentColours.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopPatternController.h"
#include "game/stroop/StroopResponse.h"
#include "tests/game/scenes/ScreenChecks.h"
#include "tests/game/scenes/SceneSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using game::StroopPatternController;

// The order is the answer index: Answer takes it, RightAnswer returns it as the number of an
// ExperimentColours value, and the digit key for a button is its index plus one. purpleButton, at
// index 2, belongs to key 3. Moving a name here would make right answers count as wrong.
const char* const BUTTONS[] = {"redButton", "blueButton", "purpleButton", "greenButton", "orangeButton", "blackButton"};

// Without the environment variable the pictures go to a stroop-shots folder under the gtest temp
// directory. create_directories also makes missing parents and accepts a folder that is already
// there, so each call can repeat it.
std::filesystem::path ShotFolder() {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path folder = dir ? dir : (std::filesystem::path(::testing::TempDir()) / "stroop-shots");
    std::filesystem::create_directories(folder);
    return folder;
}

// Width comes before height, so {1280, 720} is landscape and {720, 1280} portrait.
struct Size {
    int width, height;
};

// A running engine that stands on the Stroop instructions once constructed. Tests act on it
// through taps and queued input, then compare what the screen shows with the state of the
// controller and the stored answers.
class StroopSession : public fixture::SceneSession {
public:
    StroopSession(const std::filesystem::path& data, Size size)
        : SceneSession(data, size.width, size.height), size(size) {
        // The menu has to be in the list as well, because stopping a run loads it.
        Engine().Scenes().SetBuildList(
            {{game::scenes::MENU_SCENE, game::scenes::BuildMainMenuScene}, {"Stroop", game::scenes::BuildStroopScene}});
        AddSettingsPanel();
        Engine().Scenes().LoadScene("Stroop");
        // The frames let the loaded scene come up before a test looks for its objects.
        test->StepFrames(3);
    }

    engine::Vec2 ScreenSize() const { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }
    // Looks the instance up on each call and dereferences it, so it may be called only while the
    // Stroop scene is loaded. Tests that end in the menu ask for PersistentData instead.
    StroopPatternController& Controller() { return *StroopPatternController::instance.Get(); }
    // The answers of the current run in the order they were given: [0] belongs to the first trial,
    // back() to the latest.
    const std::vector<game::StroopTest>& Records() { return game::StroopDataController::instance->ReturnTests(); }

    // The button that answers the current trial right.
    int RightAnswer() {
        StroopPatternController& c = Controller();
        // In the colour task the answer is the drawn colour itself, whose number is also the
        // button index.
        if (!c.isWord) return static_cast<int>(c.rand);
        // In the word task the answer is the colour named by the shown text, so the names are
        // searched until one matches it.
        for (int i = 0; i < game::COLOUR_COUNT; ++i)
            if (game::ColourName(static_cast<game::ExperimentColours>(i)) == c.randomColorText) return i;
        // Reached only when no colour name equals the text; the first button then stands in, and a
        // test that expects a right answer fails on its record.
        return 0;
    }
    // The selection must lie between 0 and 5, as it indexes BUTTONS directly.
    void Answer(int selection) { Tap(BUTTONS[selection]); }
    // A little longer than the 0.2 s between an answer and the next word, so the new trial is up
    // afterwards. It overshoots by some frames, which is why the timing test steps to the new word
    // by itself.
    void WaitForNextWord() { test->StepSeconds(0.25f); }

    // Adds the size to the name, as in stroop-trial-1280x720.png, so the two orientations do not
    // overwrite each other. The returned file name goes to the screen checks, together with the
    // panel they examine.
    std::string Shot(const std::string& name) {
        const std::string file = name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        // A failed save fails the test but lets it go on to its other checks.
        EXPECT_TRUE(display->SaveScreenshot((ShotFolder() / file).string()));
        return file;
    }

    Size size;
};

// Each test below runs once per size, with a session and a data folder of its own.
class StroopScreens : public ::testing::TestWithParam<Size> {};

// Switches the task there and back before starting, since each choice must change three things
// together: the controller's treatment, the visible instruction and the mark on the chosen button.
TEST_P(StroopScreens, TheInstructionsOfferBothTasksAndStartTheFirstWord) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    std::string shot = app.Shot("stroop-instructions");
    fixture::ExpectReadableTexts(app.Get("instructionPanel"), app.ScreenSize(), shot);
    fixture::ExpectTouchTargets(app.Get("instructionPanel"), app.ScreenSize(), shot);
    EXPECT_TRUE(app.Shown("colourInstruction"));
    EXPECT_FALSE(app.Shown("wordInstruction"));
    EXPECT_TRUE(app.Shown("colourTask/ring/chosen"));
    EXPECT_EQ(app.TextOf("colourInstruction/example/word"), "Blue");

    app.Tap("wordTask");
    // The treatment string decides which task is run, so it is checked along with the panels.
    EXPECT_EQ(app.Controller().treatment, "match_word");
    EXPECT_TRUE(app.Shown("wordInstruction"));
    EXPECT_FALSE(app.Shown("colourInstruction"));
    EXPECT_TRUE(app.Shown("wordTask/ring/chosen"));
    EXPECT_FALSE(app.Shown("colourTask/ring/chosen"));
    shot = app.Shot("stroop-word-task");
    fixture::ExpectReadableTexts(app.Get("instructionPanel"), app.ScreenSize(), shot);

    // Back to the colour task: its own instructions come back with it.
    app.Tap("colourTask");
    EXPECT_EQ(app.Controller().treatment, "match_color");
    EXPECT_TRUE(app.Shown("colourInstruction"));
    EXPECT_FALSE(app.Shown("wordInstruction"));

    // Changing the task must not leave an answer behind; the run begins with the start button.
    EXPECT_TRUE(app.Records().empty());
    app.Tap("startButton");
    EXPECT_FALSE(app.Shown("instructionPanel"));
    // The trial number counts from 1 during a run and is 0 while the instructions are still open.
    EXPECT_EQ(app.Controller().CurTrial(), 1);
    EXPECT_FALSE(app.TextOf("word").empty());
    EXPECT_EQ(app.TextOf("progress/text"), "Trial 1 of 20");
}

// Notes where the buttons are on the first trial, then gives seven answers, one by tap and six by
// key, and compares the places again after each key.
TEST_P(StroopScreens, TheTrialScreenKeepsItsButtonsInPlaceAndTakesTapsAndKeys) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    app.Tap("startButton");
    std::vector<engine::Rect> places;
    for (const char* button : BUTTONS) places.push_back(app.Get(button).Transform().WorldRect());
    // Two rows of three, in the order of the keys.
    EXPECT_EQ(places[0].y, places[2].y);
    // World y grows upwards, so the first row has the larger value.
    EXPECT_GT(places[0].y, places[3].y);
    EXPECT_LT(places[0].x, places[1].x);
    EXPECT_LT(places[1].x, places[2].x);
    const engine::Rect word = app.Get("word").Transform().WorldRect();
    EXPECT_NEAR(word.Center().x, app.ScreenSize().x / 2, 1);
    // A rectangle's y is its lower edge: the word's bottom must clear the top of the first row,
    // which is y plus height.
    EXPECT_GT(word.y, places[0].y + places[0].height) << "the word is above the buttons";

    std::string shot = app.Shot("stroop-trial");
    fixture::ExpectReadableTexts(app.Get("gamePanel"), app.ScreenSize(), shot);
    fixture::ExpectTouchTargets(app.Get("gamePanel"), app.ScreenSize(), shot);
    // The key caps show only on a device with a keyboard; this headless one has none.
    for (int i = 0; i < game::COLOUR_COUNT; ++i) EXPECT_FALSE(app.Shown(std::string(BUTTONS[i]) + "/key"));
    // Tells the input router that a keyboard is present; the step after it gives the scene a frame
    // to show the key caps.
    app.Screen().Router().SetKeyboardDevice(true);
    app.Test().Step();
    for (int i = 0; i < game::COLOUR_COUNT; ++i) {
        EXPECT_TRUE(app.Shown(std::string(BUTTONS[i]) + "/key"));
        EXPECT_EQ(app.TextOf(std::string(BUTTONS[i]) + "/key/text"), std::to_string(i + 1));
    }
    fixture::ExpectReadableTexts(app.Get("gamePanel"), app.ScreenSize(), app.Shot("stroop-trial-keyboard"));

    // A tap on the right button, then the keys 1 to 6 as the six buttons.
    app.Test().StepFrames(4);
    // The right answer has to be read before the tap, because the next word brings a new one.
    app.Answer(app.RightAnswer());
    EXPECT_TRUE(app.Shown("image"));
    shot = app.Shot("stroop-answered");
    app.WaitForNextWord();
    for (int trial = 0; trial < 6; ++trial) {
        // The offset makes the first key right and the other five wrong, each by a different
        // distance. With button 4 right and trial 3, (4 + 3) % 6 gives button 1, so "2" is typed
        // and a wrong answer is expected.
        const int key = (app.RightAnswer() + trial) % game::COLOUR_COUNT;
        app.Screen().Input().QueueText(std::to_string(key + 1));
        app.Test().StepFrames(2);
        // The tap before the loop already left one record, hence trial + 2. The assert stops the
        // test if a key was not taken, as back() would then show an older answer.
        ASSERT_EQ(app.Records().size(), static_cast<std::size_t>(trial + 2));
        EXPECT_EQ(app.Records().back().correct, trial == 0 ? 1 : 0) << "key " << key + 1;
        app.WaitForNextWord();
        for (int i = 0; i < game::COLOUR_COUNT; ++i)
            EXPECT_EQ(app.Get(BUTTONS[i]).Transform().WorldRect().x, places[static_cast<std::size_t>(i)].x);
    }
    // One tap and six keys make seven answers, so the eighth trial is showing.
    EXPECT_EQ(app.TextOf("progress/text"), "Trial 8 of 20");
    EXPECT_EQ(app.Records()[0].correct, 1);
}

// Types all six digits while the settings cover the trial, then one more after closing them. The
// last part shows that the keys were held back and not simply dead.
TEST_P(StroopScreens, TheKeysDoNotAnswerUnderTheSettings) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    app.Tap("startButton");
    app.Test().StepFrames(4);
    app.Tap("settingsButton");
    app.Test().StepFrames(3);
    // If the panel had not opened, the loop below would be testing an ordinary trial.
    ASSERT_TRUE(app.Shown("settingsBlurPanel"));
    for (int key = 1; key <= game::COLOUR_COUNT; ++key) {
        app.Screen().Input().QueueText(std::to_string(key));
        app.Test().StepFrames(2);
        // Leaves time for a next word, so an answer taken by mistake would also move the progress
        // text checked below.
        app.WaitForNextWord();
    }
    EXPECT_TRUE(app.Records().empty()) << "no answer through the settings";
    EXPECT_EQ(app.TextOf("progress/text"), "Trial 1 of 20");
    app.Tap("closeSettings");
    app.Test().StepFrames(3);
    app.Screen().Input().QueueText("1");
    app.Test().StepFrames(2);
    EXPECT_EQ(app.Records().size(), 1u) << "the keys answer again once the settings close";
}

// Both taps are queued over four successive frames, so the second lands before the next word comes
// 0.2 s after the first.
TEST_P(StroopScreens, ADoubleTapOnAnAnswerButtonCountsOnce) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    app.Tap("startButton");
    app.Test().StepFrames(6);
    // Taken once before the first tap, so both taps hit the same spot whatever the screen does in
    // between.
    const engine::Vec2 at = app.Get(BUTTONS[app.RightAnswer()]).Transform().WorldRect().Center();
    for (int tap = 0; tap < 2; ++tap) {
        // Press and release go into separate frames; the click comes with the release.
        app.Screen().Input().QueuePointerDown(at);
        app.Test().Step();
        app.Screen().Input().QueuePointerUp(at);
        app.Test().Step();
    }
    app.WaitForNextWord();
    ASSERT_EQ(app.Records().size(), 1u);
    EXPECT_EQ(app.Records()[0].correct, 1);
    // A second counted tap would have left two records or moved on to trial 3.
    EXPECT_EQ(app.Controller().CurTrial(), 2);
}

// Opens the question twice in one run: first to keep going, which must leave the answer already
// given in place, then to stop, which must store nothing.
TEST_P(StroopScreens, StoppingARunAsksFirstAndKeepingOnLeavesTheRunAsItWas) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    app.Tap("startButton");
    app.Test().StepFrames(3);
    app.Answer(0);
    app.WaitForNextWord();
    app.Tap("stopButton");
    ASSERT_TRUE(app.Shown("stopDialog"));
    const std::string shot = app.Shot("stroop-stop-question");
    fixture::ExpectReadableTexts(app.Get("stopDialog"), app.ScreenSize(), shot);
    fixture::ExpectTouchTargets(app.Get("stopDialog"), app.ScreenSize(), shot);
    EXPECT_EQ(app.TextOf("stopDialog/card/question"), "Stop this run?");
    EXPECT_EQ(app.Engine().Time().TimeScale(), 0) << "the clock stands still while the question is open";
    // The answers under the question take neither taps nor keys.
    app.Screen().Input().QueueText("1");
    app.Test().StepFrames(2);
    app.TapAt(app.Get(BUTTONS[0]).Transform().WorldRect().Center());
    // Still the one answer given before the question was opened.
    EXPECT_EQ(app.Records().size(), 1u);

    app.Tap("keepGoing");
    EXPECT_FALSE(app.Shown("stopDialog"));
    EXPECT_EQ(app.Engine().Time().TimeScale(), 1);
    // The run accepts an answer directly after the question closes, on the trial that was
    // interrupted.
    app.Answer(0);
    EXPECT_EQ(app.Records().size(), 2u);
    app.WaitForNextWord();

    app.Tap("stopButton");
    app.Tap("stopRun");
    app.Test().StepFrames(3);
    EXPECT_EQ(app.ActiveScene(), game::scenes::MENU_SCENE);
    // The question set the time scale to 0, and leaving through it must set it back, or the menu
    // would start with its clock standing still.
    EXPECT_EQ(app.Engine().Time().TimeScale(), 1);
    // Must hold before the next line, which reaches through the instance.
    ASSERT_NE(game::PersistentData::instance.Get(), nullptr);
    EXPECT_TRUE(game::PersistentData::instance->stroopWrapper.myList.empty()) << "a stopped run is not stored";
    // A finished run's history is kept under this key, so its absence shows that nothing reached
    // the preferences either.
    EXPECT_FALSE(app.Engine().Prefs().HasKey("Stroop"));
}

// Plays a whole run with a known number of mistakes, checks the chart and the stored result, then
// starts over from the chart.
TEST_P(StroopScreens, TwentyAnswersOpenTheChartAndRunAgainStartsAFreshRun) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    app.Tap("startButton");
    for (int trial = 0; trial < 20; ++trial) {
        // The wait grows from 20 frames on the first trial to 153 on the last, so the response
        // times behind the bars differ.
        app.Test().StepFrames(20 + 7 * trial);
        // Trials 0, 5, 10 and 15 get the button after the right one, wrapping from 5 to 0. Four
        // mistakes leave the 16 right answers expected below.
        app.Answer(trial % 5 == 0 ? (app.RightAnswer() + 1) % 6 : app.RightAnswer());
        app.WaitForNextWord();
    }
    ASSERT_TRUE(app.Shown("resultPanel"));
    EXPECT_FALSE(app.Shown("gamePanel"));
    const std::string shot = app.Shot("stroop-results");
    fixture::ExpectReadableTexts(app.Get("resultPanel"), app.ScreenSize(), shot);
    fixture::ExpectTouchTargets(app.Get("resultPanel"), app.ScreenSize(), shot);
    EXPECT_EQ(app.TextOf("correct/text"), "16 of 20 right");
    EXPECT_EQ(app.TextOf("tick4/text"), "2000");
    // The lowest and highest ticks lie exactly MAX_HEIGHT apart, which ties the axis labels to the
    // chart's full height.
    EXPECT_NEAR(app.Get("tick4").Transform().anchoredPosition.y - app.Get("tick0").Transform().anchoredPosition.y,
                game::DisplayStroopResults::MAX_HEIGHT, 0.01f);
    // The means above neighbouring bars never run into each other.
    const engine::Rect a = app.Get("rightSideUpBars0/mean").Transform().WorldRect();
    const engine::Rect b = app.Get("upsideDownBars0/mean").Transform().WorldRect();
    // Allows half a unit of overlap for rounding.
    EXPECT_LE(a.x + a.width, b.x + 0.5f);
    ASSERT_EQ(game::PersistentData::instance->stroopWrapper.myList.size(), 1u);

    // Return runs again, as the primary button.
    app.Screen().Input().QueueKeyPress(engine::Key::Return);
    app.Test().StepFrames(4);
    EXPECT_EQ(app.ActiveScene(), "Stroop");
    EXPECT_TRUE(app.Shown("instructionPanel"));
    // Back at 0, the value before a start, and with no records: nothing of the finished run
    // carries over.
    EXPECT_EQ(app.Controller().CurTrial(), 0);
    EXPECT_EQ(app.Controller().treatment, "match_color");
    EXPECT_TRUE(app.Records().empty());
}

TEST_P(StroopScreens, OnAKeyboardReturnStartsAndEscapeAsksBeforeItLeaves) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    // Steps three frames after each key, so a key that wrongly acted twice would show its second
    // effect before the next check.
    const auto press = [&](engine::Key key) {
        app.Screen().Input().QueueKeyPress(key);
        app.Test().StepFrames(3);
    };
    press(engine::Key::Return);
    EXPECT_FALSE(app.Shown("instructionPanel"));
    EXPECT_EQ(app.Controller().CurTrial(), 1);
    press(engine::Key::Escape);
    ASSERT_TRUE(app.Shown("stopDialog")) << "the Escape that opens the question does not also answer it";
    // A second Escape means keep going: the dialog closes and the scene stays.
    press(engine::Key::Escape);
    EXPECT_FALSE(app.Shown("stopDialog"));
    EXPECT_EQ(app.ActiveScene(), "Stroop");
    press(engine::Key::Escape);
    ASSERT_TRUE(app.Shown("stopDialog"));
    app.Tap("stopRun");
    app.Test().StepFrames(3);
    EXPECT_EQ(app.ActiveScene(), game::scenes::MENU_SCENE);
}

// Answers two words on the same frame after they appear, one by tap and one by key, and expects
// identical times. The two ways of input must therefore measure from the same start to the same
// point of a frame.
TEST_P(StroopScreens, AKeyAndATapAsLongAfterTheWordAreTimedAlike) {
    support::TempDir data;
    StroopSession app(data.Path(), GetParam());
    app.Tap("startButton");
    // Steps until the next word is set up, in the frame's task phase.
    const auto nextWord = [&] {
        // Remembers the trial number and steps until it changes, which ends on the very frame that
        // sets up the new word. An answer must have been given first, or the number would never
        // change and the loop would not end.
        const int shown = app.Controller().CurTrial();
        while (app.Controller().CurTrial() == shown) app.Test().Step();
    };
    // Uses up the first word, which came from the start button, so both compared words follow an
    // answer.
    app.Answer(0);
    nextWord();
    // A tap: the press in one frame, the release (the click) in the next.
    app.Test().StepFrames(6);
    // Six frames, the press and the release make eight steps after the word. The key below waits
    // seven and is read in the eighth.
    const engine::Vec2 at = app.Get(BUTTONS[1]).Transform().WorldRect().Center();
    app.Screen().Input().QueuePointerDown(at);
    app.Test().Step();
    app.Screen().Input().QueuePointerUp(at);
    app.Test().Step();
    ASSERT_EQ(app.Records().size(), 2u);
    nextWord();
    // A key, read in the same frame after the word as the tap's click.
    app.Test().StepFrames(7);
    app.Screen().Input().QueueText("2");
    app.Test().Step();
    ASSERT_EQ(app.Records().size(), 3u);
    // Without this, two times of zero would pass the comparison below.
    EXPECT_GT(app.Records()[1].responseTime, 0);
    // Exact equality is meant: even one frame of difference between the two paths has to fail.
    EXPECT_EQ(app.Records()[2].responseTime, app.Records()[1].responseTime);
}

// The generated names, such as 1280x720, use only letters and digits, as gtest requires of
// parameter names.
INSTANTIATE_TEST_SUITE_P(BothOrientations, StroopScreens, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
