// Draws the IAT screens headless in landscape and portrait, saves each picture (to
// $MINDLAB_TEST_SHOTS when set) and checks what a student meets: readable texts and touch
// targets on every screen, the answer buttons in the same place on every trial, taps, the E and
// I keys and Return through the real input routing, the way out that asks first and pauses the
// clock, and a results screen that says so when there is no score.
#include "engine/ui/Button.h"
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IADataController.h"
#include "game/iat/IAPatternController.h"
#include "game/results/PersistentData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/iat/IatScene.h"
#include "game/scenes/kit/StopRunDialog.h"
#include "game/scenes/menu/MainMenuScene.h"
#include "tests/game/scenes/SceneSession.h"
#include "tests/game/scenes/ScreenChecks.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

using game::IAPatternController;

// Takes the folder from MINDLAB_TEST_SHOTS, or falls back to iat-shots under GoogleTest's temp
// folder. The folder is created on each call, which does nothing when it already exists, so a test
// can save its first picture without any setup.
std::filesystem::path ShotFolder() {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    std::filesystem::path folder = dir ? dir : (std::filesystem::path(::testing::TempDir()) / "iat-shots");
    std::filesystem::create_directories(folder);
    return folder;
}

struct Size {
    int width, height;
};

// A running app opened at the IAT scene, with helpers that press, type and look as a student
// would. The helpers step frames themselves, so a test can check the outcome right after calling
// one.
class IatSession : public fixture::SceneSession {
public:
    IatSession(const std::filesystem::path& data, Size size) : SceneSession(data, size.width, size.height), size(size) {
        // The Menu is in the list beside the IAT scene because the tests leave through backToMenu
        // and stopRun and then expect the Menu to be the active scene.
        Engine().Scenes().SetBuildList(
            {{game::scenes::MENU_SCENE, game::scenes::BuildMainMenuScene}, {"IAT", game::scenes::BuildIatScene}});
        // The panel has to exist before LoadScene, since the scene's root canvas looks for it
        // while the scene is being built.
        AddSettingsPanel();
        Engine().Scenes().LoadScene("IAT");
        test->StepFrames(3);
    }

    engine::Vec2 ScreenSize() const { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }
    // The instance is dereferenced without a check, so call this only while the IAT scene is open.
    // The tests read what they need from it before they go back to the Menu.
    IAPatternController& Controller() { return *IAPatternController::instance.Get(); }
    // Returns the controller's own list, not a copy: the test without a score fills it directly.
    std::vector<game::IATest>& Records() { return game::IADataController::instance->tests; }

    // Steps one frame first, so the picture shows the state after the last action. The size in the
    // file name keeps the landscape and portrait runs from overwriting each other, and the
    // returned name serves as the label in the messages of Check.
    std::string Shot(const std::string& name) {
        test->Step();
        const std::string file = name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        EXPECT_TRUE(display->SaveScreenshot((ShotFolder() / file).string()));
        return file;
    }
    void Check(const std::string& screen, const std::string& shot) {
        fixture::ExpectReadableTexts(Get(screen), ScreenSize(), shot);
        fixture::ExpectTouchTargets(Get(screen), ScreenSize(), shot);
    }
    // The queued text is read in a later frame, not at once. Two frames let the key be read and
    // its effect show before the caller checks it.
    void Key(const std::string& text) {
        display->Input().QueueText(text);
        test->StepFrames(2);
    }
    // Goes from the choice of words to the instructions of part 1. Five presses lead from
    // headline0 to headline5, with 3.1 seconds after each one before the next button is tapped.
    // The ready button is left to the caller, or to AnswerTrial, which taps it when the panel
    // shows.
    void ToTheFirstPart() {
        Tap("scienceVariant");
        Tap("genderSkip");
        for (int press = 0; press < 5; ++press) {
            Tap("nextButton");
            Seconds(3.1f);
        }
        Tap("startButton");
    }
    // Taps the right side after a few frames (or the wrong one first); the ready button when a
    // part's instructions show.
    void AnswerTrial(int frames, bool wrongFirst = false) {
        if (Shown("panel")) Tap("readyButton");
        test->StepFrames(frames);
        // Read once, before the first tap: a wrong answer stays on the same trial, so the same
        // side is still the right one for the second tap. Both taps together count as one trial.
        const bool left = Controller().CorrectSideIsLeft();
        if (wrongFirst) Tap(left ? "rightButton" : "leftButton");
        Tap(left ? "leftButton" : "rightButton");
    }

    Size size;
};

class IatScreens : public ::testing::TestWithParam<Size> {};

// One long walk, because each screen is reached only through the one before it. Later checks
// depend on earlier choices: the answer 3 comes back as the stored testType, and the science words
// come back in the labels of the scale.
TEST_P(IatScreens, EveryScreenFromTheChoiceOfWordsToTheDetailsReadsAndPresses) {
    support::TempDir data;
    IatSession app(data.Path(), GetParam());
    app.Check("variantPanel", app.Shot("iat-variant"));
    app.Tap("careerVariant");
    EXPECT_EQ(app.Controller().typeofIAT, game::TypeOfIAT::career);
    EXPECT_EQ(app.Controller().treatment, "neutral") << "no split-test group reads the neutral news";
    app.Check("genderPanel", app.Shot("iat-question"));
    // Going back and choosing again must replace the career words. The scale labels on the results
    // screen, which name science, show that the second choice counted.
    app.Tap("genderBack");
    ASSERT_TRUE(app.Shown("variantPanel"));
    app.Tap("scienceVariant");
    app.Tap("genderOther");
    EXPECT_EQ(app.Controller().gender, 3);
    app.Check("treatmentPanel", app.Shot("iat-headlines"));
    EXPECT_EQ(app.TextOf("headline0/band/tag"), "Science news");
    for (int press = 0; press < 5; ++press) {
        app.Tap("nextButton");
        app.Seconds(3.1f);
    }
    ASSERT_TRUE(app.Shown("startButton"));
    // The headlines read before have slid off to the left; the last one is in view.
    const std::string end = app.Shot("iat-headlines-end");
    app.Check("headline5", end);
    app.Check("treatmentPanel/heading", end);
    // The headlines that slid away are left out of the text check above, but the touch targets are
    // still checked over the whole panel.
    fixture::ExpectTouchTargets(app.Get("treatmentPanel"), app.ScreenSize(), end);
    app.Tap("startButton");
    ASSERT_TRUE(app.Shown("panel"));
    EXPECT_FALSE(app.Shown("answers")) << "no answer while the instructions show";
    app.Check("panel2", app.Shot("iat-instructions"));
    app.Test().StepFrames(30);
    app.Key("e");
    EXPECT_EQ(app.Controller().curTrial, 0);
    app.Screen().Input().QueueKeyPress(engine::Key::Return);
    app.Test().StepFrames(3);
    ASSERT_FALSE(app.Shown("panel")) << "Return is the ready button";
    ASSERT_TRUE(app.Shown("answers"));
    EXPECT_EQ(app.TextOf("progress/text"), "Part 1 of 7, trial 1 of 15");
    // The key caps show only on a device with a keyboard; this headless one has none.
    EXPECT_FALSE(app.Shown("leftButton/leftButtonKey"));
    EXPECT_FALSE(app.Shown("rightButton/rightButtonKey"));
    // The router is told that there is a keyboard, and one frame later the key caps must be
    // visible.
    app.Screen().Router().SetKeyboardDevice(true);
    app.Test().Step();
    EXPECT_TRUE(app.Shown("leftButton/leftButtonKey"));
    EXPECT_EQ(app.TextOf("leftButton/leftButtonKey/text"), "E");
    EXPECT_TRUE(app.Shown("rightButton/rightButtonKey"));
    EXPECT_EQ(app.TextOf("rightButton/rightButtonKey/text"), "I");
    app.Check("panel2", app.Shot("iat-trial"));

    // The keys as the buttons: the wrong one shows the X, the right one moves on.
    const bool left = app.Controller().CorrectSideIsLeft();
    app.Key(left ? "I" : "E");
    EXPECT_TRUE(app.Shown("errorMark"));
    app.Check("panel2", app.Shot("iat-trial-wrong"));
    app.Key(left ? "e" : "i");
    EXPECT_FALSE(app.Shown("errorMark"));
    EXPECT_EQ(app.Controller().curTrial, 1);
    EXPECT_EQ(app.TextOf("progress/text"), "Part 1 of 7, trial 2 of 15");

    const engine::Rect place = app.Get("leftButton").Transform().WorldRect();
    // Starts at 1 because the keys have already answered trial 0, which leaves 104 of the 7 * 15 =
    // 105 trials. The waits run from 2 to 5 frames, so the response times differ. Trials 9, 18 and
    // so on up to 99 are answered wrong first, which puts at least one corrected trial in each
    // part.
    for (int trial = 1; trial < 7 * 15; ++trial) {
        app.AnswerTrial(2 + trial % 4, trial % 9 == 0);
        // By now 41 trials are answered, so the app is in the third part and has passed two
        // instruction panels. The positions are compared exactly, as a shift of even one pixel
        // would be a move.
        if (trial == 40) {
            const engine::Rect now = app.Get("leftButton").Transform().WorldRect();
            EXPECT_EQ(now.x, place.x) << "the same place on every trial";
            EXPECT_EQ(now.y, place.y);
        }
    }
    ASSERT_TRUE(app.Shown("resultsPanel"));
    EXPECT_FALSE(app.Shown("panel2"));
    // 60 records for 105 answered trials is as many as four parts of 15 hold. The corrected trials
    // must not add a second record.
    EXPECT_EQ(app.Records().size(), 60u);
    const std::string score = app.TextOf("resultsPanel/heading/word");
    EXPECT_TRUE(std::regex_match(score, std::regex(R"(-?\d\.\d\d)"))) << score;
    EXPECT_EQ(app.TextOf("scaleLeft"), "Easier: male with science");
    EXPECT_EQ(app.TextOf("scaleRight"), "Easier: female with science");
    app.Check("resultsPanel", app.Shot("iat-results"));
    ASSERT_EQ(game::PersistentData::instance->iatWrapper.myList.size(), 1u);
    EXPECT_EQ(game::PersistentData::instance->iatWrapper.myList[0].testType, "3");

    app.Tap("detailsButton");
    ASSERT_TRUE(app.Shown("detailsPanel"));
    EXPECT_EQ(app.TextOf("row0/pairing"), "Male + science left, female + arts right");
    EXPECT_EQ(app.TextOf("row0/errors"), std::to_string(game::DisplayIAResults::instance->Details().patterns[0].errors));
    app.Check("detailsPanel", app.Shot("iat-details"));
    app.Tap("detailsBack");
    EXPECT_TRUE(app.Shown("resultsPanel"));
    app.Tap("backToMenu");
    app.Test().StepFrames(3);
    EXPECT_EQ(app.ActiveScene(), "Menu");
}

TEST_P(IatScreens, TheWayOutAsksFirstAndNoClockRunsWhileItDoes) {
    support::TempDir data;
    IatSession app(data.Path(), GetParam());
    app.ToTheFirstPart();
    app.Tap("readyButton");
    app.Tap("trialStop");
    ASSERT_TRUE(app.Shown("stopDialog"));
    EXPECT_EQ(app.TextOf("stopDialog/card/question"), game::scenes::STOP_RUN_QUESTION);
    EXPECT_EQ(app.TextOf("stopDialog/card/detail"), game::scenes::STOP_RUN_DETAIL);
    app.Check("stopDialog", app.Shot("iat-stop"));
    // The clock is read with the dialog open and again after 120 frames, about two seconds. Exact
    // equality is meant: a single counted frame would fail the test.
    const float clock = game::IADataController::instance->ReturnTimePoint();
    app.Test().StepFrames(120);
    // Both keys are sent, since one of them is the right answer and would move on to the next
    // trial if it got through.
    app.Key("e");
    app.Key("i");
    EXPECT_EQ(game::IADataController::instance->ReturnTimePoint(), clock) << "paused while the question shows";
    EXPECT_EQ(app.Controller().curTrial, 0) << "no answer through the dialog";
    app.Tap("keepGoing");
    EXPECT_FALSE(app.Shown("stopDialog"));
    app.AnswerTrial(3);
    EXPECT_EQ(app.Controller().curTrial, 1);
    app.Screen().Input().QueueKeyPress(engine::Key::Escape);
    app.Test().StepFrames(2);
    ASSERT_TRUE(app.Shown("stopDialog")) << "Escape is the Stop button";
    app.Tap("stopRun");
    app.Test().StepFrames(3);
    EXPECT_EQ(app.ActiveScene(), "Menu");
    // The Menu must not inherit the pause of the dialog, so the time scale has to be back at 1
    // after leaving through stopRun.
    EXPECT_EQ(app.Engine().Time().TimeScale(), 1.0f);
    EXPECT_TRUE(game::PersistentData::instance->iatWrapper.myList.empty()) << "nothing of the stopped run is stored";
}

TEST_P(IatScreens, TheKeysDoNotAnswerUnderTheSettings) {
    support::TempDir data;
    IatSession app(data.Path(), GetParam());
    app.ToTheFirstPart();
    app.Tap("readyButton");
    app.Test().StepFrames(3);
    app.Tap("settingsButton");
    app.Test().StepFrames(3);
    ASSERT_TRUE(app.Shown("settingsBlurPanel"));
    app.Key("e");
    app.Key("i");
    EXPECT_EQ(app.Controller().curTrial, 0) << "no answer through the settings";
    EXPECT_TRUE(app.Records().empty());
    app.Tap("closeSettings");
    app.Test().StepFrames(3);
    // The side is looked up at this moment because only the correct key moves the trial count from
    // 0 to 1.
    app.Key(app.Controller().CorrectSideIsLeft() ? "e" : "i");
    EXPECT_EQ(app.Controller().curTrial, 1) << "the keys answer again once the settings close";
}

TEST_P(IatScreens, AResultWithoutAScoreSaysSoAndShowsNoMarker) {
    support::TempDir data;
    IatSession app(data.Path(), GetParam());
    app.Tap("scienceVariant");
    app.Tap("genderGirl");
    // The headlines and the trials are skipped here, so the panel that is still open is hidden by
    // hand before the results are shown.
    app.Get("treatmentPanel").SetActive(false);
    // 4 * 15 = 60 records, as many as a full run leaves, but each has the same time of 600. Times
    // without any spread are expected to give no score.
    for (int pattern = 0; pattern < 4; ++pattern)
        for (int trial = 0; trial < 15; ++trial) app.Records().push_back({600, true, static_cast<game::Pattern>(pattern)});
    game::DisplayIAResults::instance->DisplayResults();
    ASSERT_TRUE(app.Shown("resultsPanel"));
    EXPECT_EQ(app.TextOf("resultsPanel/heading/word"), game::DisplayIAResults::NO_SCORE_TEXT);
    for (int i = 0; i < game::DisplayIAResults::MARKERS; ++i) EXPECT_FALSE(app.Shown("lines" + std::to_string(i)));
    app.Check("resultsPanel", app.Shot("iat-no-score"));
    app.Tap("detailsButton");
    // rfind with position 0 matches only at the start, so this checks the beginning of the line
    // and leaves the rest free.
    EXPECT_EQ(app.TextOf("appScore").rfind("Score on the results screen: no score", 0), 0u) << app.TextOf("appScore");
}

TEST(IatScreensTiming, AKeyAndATapAsLongAfterTheWordGetTheSameTime) {
    support::TempDir data;
    IatSession app(data.Path(), {1280, 720});
    app.ToTheFirstPart();
    app.Tap("readyButton");
    // A lambda, so that the correct side is looked up again for each word; it can change from one
    // trial to the next.
    const auto key = [&] { return app.Controller().CorrectSideIsLeft() ? "e" : "i"; };
    app.Key(key());  // the next word spawns from a key
    // 6 frames and 1 to read the key make 7, as do the 5 frames and the 2 of the tap further down.
    // What remains of the preceding Key call is the same in both cases, so the two answers come
    // equally long after their words.
    app.Test().StepFrames(6);
    app.Key(key());  // read in the frame after the queue
    // Copied before the tap, because the next answer changes mills.
    const float byKey = app.Controller().mills;
    app.Test().StepFrames(5);
    app.Tap(app.Controller().CorrectSideIsLeft() ? "leftButton" : "rightButton");  // down, then the click a frame later
    EXPECT_GT(byKey, 0);
    // The tolerance is far below one frame, so a difference of a single frame between key and tap
    // fails.
    EXPECT_NEAR(app.Controller().mills, byKey, 0.01f) << "a frame is 16.7 ms";
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, IatScreens, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
