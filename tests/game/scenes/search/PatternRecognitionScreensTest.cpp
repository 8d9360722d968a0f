// Draws the visual search screens headless in landscape and portrait, saves each picture (to
// $MINDLAB_TEST_SHOTS when set) and checks what matters in it: every text lies on the screen and
// fits its box, the symbols of a trial stay clear of each other, of the answer buttons and of the
// bottom band, and the chart shows each bar's mean with two decimals. A ready-made run and a
// designed shape run go from their start buttons to the chart and back to the menu's board.
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/results/PersistentData.h"
#include "game/scenes/search/SearchScreens.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/DisplayResults.h"
#include "game/search/trials/PatternPosition.h"
#include "game/search/trials/SPDataController.h"
#include "game/search/trials/ShapePatternController.h"
#include "tests/game/scenes/search/SearchSceneSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using fixture::SearchSceneSession;

// Drives the visual search scene in a headless session and measures what it draws. The helpers
// read world rectangles, text layouts and button states from the live scene and report problems as
// test expectations, while the tests move the scene on with taps, typed text and stepped frames.
// State that must outlast a session lives in a temporary folder, so a second session opened on the
// same folder sees what the first one saved. Layout checks belong after a screenshot or a few
// stepped frames, when the screen under test is showing.
struct Size {
    int width, height;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap. With a from x
// 0 to 10 and b starting at x 10, the test 10 < 10 fails and the pair counts as apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The walk starts at the child's parent, so an object is not below itself, and it ends at a root,
// whose parent is null.
bool Below(const engine::SceneObject& child, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* at = child.Parent(); at; at = at->Parent())
        if (at == &ancestor) return true;
    return false;
}

// Every shown text of the screen lies within the screen and its box holds it.
void ExpectTextsOnScreen(engine::SceneObject& screen, Size size, const std::string& shot) {
    // An empty text draws nothing, so its box is not measured. The others get one unit of slack
    // against rounding at the screen's edges.
    for (engine::Text* text : screen.GetComponentsInChildren<engine::Text>()) {
        if (text->Content().empty()) continue;
        const std::string where = shot + " " + text->Object().Path();
        const engine::Rect r = text->Object().Transform().WorldRect();
        EXPECT_GE(r.x, -1) << where;
        EXPECT_GE(r.y, -1) << where;
        EXPECT_LE(r.x + r.width, size.width + 1) << where;
        EXPECT_LE(r.y + r.height, size.height + 1) << where;
        const engine::TextLayout& layout = text->Layout();
        EXPECT_LE(layout.height, text->Object().Transform().Size().y + 1) << where;
        // The width may pass the box by 4 percent plus one unit: a box 200 wide accepts a line up
        // to 209. The height gets just the one unit, and a resolved font size under 14 fails even
        // when the text fits.
        EXPECT_LE(layout.width, text->Object().Transform().Size().x * 1.04f + 1) << where;
        EXPECT_GE(text->ResolvedFontSize(), 14) << where;
    }
}

// The buttons of a screen do not cover each other and lie on the screen.
void ExpectButtonsApart(engine::SceneObject& screen, Size size, const std::string& shot) {
    // Inactive buttons are left out first, because panels that are not shown together may use the
    // same place.
    std::vector<engine::Button*> buttons;
    for (engine::Button* button : screen.GetComponentsInChildren<engine::Button>())
        if (button->Object().ActiveInHierarchy()) buttons.push_back(button);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect a = buttons[i]->Object().Transform().WorldRect();
        EXPECT_GE(a.x, -1) << shot << " " << buttons[i]->Object().Path();
        EXPECT_LE(a.x + a.width, size.width + 1) << shot << " " << buttons[i]->Object().Path();
        EXPECT_GE(a.y, -1) << shot << " " << buttons[i]->Object().Path();
        EXPECT_LE(a.y + a.height, size.height + 1) << shot << " " << buttons[i]->Object().Path();
        // Starting at i + 1 compares each pair once and keeps a button from being compared with
        // itself.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            // A button nested in another one lies inside it by design, so a parent and its
            // descendant are skipped in either order.
            if (Below(buttons[j]->Object(), buttons[i]->Object()) || Below(buttons[i]->Object(), buttons[j]->Object()))
                continue;
            EXPECT_FALSE(Overlap(a, buttons[j]->Object().Transform().WorldRect()))
                << shot << " " << buttons[i]->Object().Path() << " covers " << buttons[j]->Object().Path();
        }
    }
}

// The symbols of the trial on screen: on the screen, above the band kept for the answers, clear
// of the answer buttons and of each other.
void ExpectTrialLaidOut(SearchSceneSession& app, Size size, const std::string& shot) {
    const auto symbols = app.Engine().Scenes().FindAllWithTag("Shape");
    // A fatal assertion leaves just this helper; the calling test goes on with its next line.
    ASSERT_FALSE(symbols.empty()) << shot;
    const engine::Rect present = app.Get("presentButton").Transform().WorldRect();
    const engine::Rect absent = app.Get("absentButton").Transform().WorldRect();
    // World y grows upwards, so this is the top edge of the answer button. It may reach at most
    // half a symbol, plus one unit, above the line where the symbols' area begins.
    EXPECT_LE(present.y + present.height, game::PatternPosition::BOTTOM_BAND + game::scenes::search::SYMBOL_SIZE / 2 + 1);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Symbols of the trial just answered can still be found by their tag while they wait to be
        // destroyed. They are skipped here and in the inner loop, or they would seem to collide
        // with the new trial's symbols.
        if (symbols[i]->IsBeingDestroyed()) continue;
        const engine::Rect r = symbols[i]->Transform().WorldRect();
        const std::string where = shot + " " + symbols[i]->Name();
        EXPECT_GE(r.x, 0) << where;
        EXPECT_LE(r.x + r.width, size.width) << where;
        EXPECT_GE(r.y, game::PatternPosition::BOTTOM_BAND) << where;
        EXPECT_LE(r.y + r.height, size.height) << where;
        EXPECT_FALSE(Overlap(r, present)) << where;
        EXPECT_FALSE(Overlap(r, absent)) << where;
        for (std::size_t j = i + 1; j < symbols.size(); ++j) {
            if (symbols[j]->IsBeingDestroyed()) continue;
            EXPECT_FALSE(Overlap(r, symbols[j]->Transform().WorldRect())) << where << " and " << symbols[j]->Name();
        }
    }
}

// Answers every trial, right or wrong by turns, a few frames apart, until the chart shows.
int AnswerUntilTheChart(SearchSceneSession& app, bool (*hasTarget)()) {
    // The limit of 100 answers ends the loop if the chart does not come up; the caller's check of
    // the returned count then fails instead of the test hanging. The count covers the answers
    // given here, so callers add the trials they tapped themselves.
    int answered = 0;
    while (!app.Shown("resultPanel") && answered < 100) {
        // The wait runs through 3, 4, 5, 6 and 7 frames, which gives the trials different response
        // times.
        app.Test().StepFrames(3 + answered % 5);
        // Three right answers are followed by a wrong one: the answers numbered 3, 7, 11 and so
        // on, counted from 0, are wrong.
        const bool right = answered % 4 != 3;
        // Comparing the two flags picks the button. A right answer with a target gives true ==
        // true, so present; a wrong answer without a target gives false == false, so present
        // again; the two mixed cases give absent.
        const bool present = right == hasTarget();
        app.Tap(present ? "presentButton" : "absentButton");
        ++answered;
    }
    return answered;
}

// Looks at four bars for trials with a target and four for trials without. The match must cover
// the whole label, so "812.40" passes while "812.4" and "812.40 ms" fail.
void ExpectMeansWithTwoDecimals(SearchSceneSession& app, const std::string& shot) {
    const std::regex twoDecimals(R"(\d+\.\d\d)");
    int shown = 0;
    for (const char* kind : {"tarPresentBars", "tarAbsentBars"}) {
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& bar = app.Get(std::string(kind) + std::to_string(i));
            const std::string mean = app.TextOf(std::string(kind) + std::to_string(i) + "/mean");
            // A bar without height has no mean to check. The count of the remaining bars keeps the
            // test from passing on an empty chart.
            if (bar.Transform().sizeDelta.y <= 0) continue;
            EXPECT_TRUE(std::regex_match(mean, twoDecimals)) << shot << " " << bar.Name() << ": \"" << mean << "\"";
            ++shown;
        }
    }
    EXPECT_GT(shown, 0) << shot;
}

// The parameter is the size of the display, so each TEST_P below runs once for each size listed at
// the end.
class SearchScreens : public ::testing::TestWithParam<Size> {};

TEST_P(SearchScreens, TheSimpleExperimentRunsFromItsButtonToTheChartAndTheMenuBoard) {
    const Size size = GetParam();
    // Declared before the session, so that the folder outlives it: locals are destroyed in reverse
    // order.
    support::TempDir data;
    SearchSceneSession app(data.Path(), size.width, size.height, "PatternRecognition");
    std::string shot = app.Shot("search-start");
    ExpectTextsOnScreen(app.Get("startPanel"), size, shot);
    ExpectButtonsApart(app.Get("startPanel"), size, shot);
    EXPECT_EQ(app.TextOf("simpleDefaultLine"), "An M among Os: the target pops out.");
    EXPECT_EQ(app.TextOf("hardDefaultLine"), "A T among Ls: the target must be searched for.");

    app.Tap("simpleDefault");
    ASSERT_TRUE(app.Shown("gamePanel"));
    EXPECT_TRUE(app.Shown("intro/summary/alphaBeginning"));
    EXPECT_FALSE(app.Shown("presentButton")) << "no answer before the first trial";
    EXPECT_EQ(app.TextOf("alphaBeginning/aTarg"), "M");
    EXPECT_EQ(app.TextOf("alphaBeginning/trials"), "40");
    shot = app.Shot("search-intro");
    ExpectTextsOnScreen(app.Get("gamePanel"), size, shot);
    ExpectButtonsApart(app.Get("gamePanel"), size, shot);

    app.Tap("beginButton");
    EXPECT_FALSE(app.Shown("intro"));
    EXPECT_TRUE(app.Shown("presentButton"));
    // The fourth trial is the first with 32 symbols.
    for (int trial = 0; trial < 3; ++trial) app.Tap("absentButton");
    app.Test().StepFrames(2);
    shot = app.Shot("search-trial");
    ExpectTrialLaidOut(app, size, shot);

    // The lambda captures nothing, which lets it convert to the plain function pointer the helper
    // takes. It reads the controller's instance anew on each call, so the answer belongs to the
    // trial then on screen.
    const int answered = AnswerUntilTheChart(app, [] { return game::AlphaNumericPatternController::instance->HasTarget(); });
    // Three trials were answered by hand above, so the helper must have needed 37 more.
    EXPECT_EQ(answered + 3, 40);
    ASSERT_TRUE(app.Shown("resultPanel"));
    EXPECT_FALSE(app.Shown("presentButton"));
    shot = app.Shot("search-results-simple");
    ExpectTextsOnScreen(app.Get("resultPanel"), size, shot);
    ExpectMeansWithTwoDecimals(app, shot);
    // The value axis has the bars' own scale: its top tick is a full bar.
    EXPECT_EQ(app.TextOf("tick4/text"), "2000");
    // The distance between the lowest and the highest tick must equal the tallest bar, or a bar's
    // height could not be read off the axis.
    EXPECT_NEAR(app.Get("tick4").Transform().anchoredPosition.y - app.Get("tick0").Transform().anchoredPosition.y,
                game::DisplayResults::MAX_HEIGHT, 0.01f);

    app.Tap("backToMenu");
    app.Test().StepFrames(3);
    // Checked fatally first, because the next line dereferences the scene.
    ASSERT_NE(app.Engine().Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(app.Engine().Scenes().ActiveScene()->Name(), "Menu");
    // The folder started empty, so the single entry is the run just finished, and the board must
    // show one row for it.
    ASSERT_EQ(game::PersistentData::instance->patternWrapper.myList.size(), 1u);
    EXPECT_EQ(app.Get("patternBoard").ChildCount(), 1u);
}

// Two sessions share one folder. The inner block closes the first session before the second opens,
// so what the second one lists was read back from the folder and not left over in memory.
TEST_P(SearchScreens, ADesignedShapeExperimentIsSavedAndLoadedFromTheListOnTheNextStart) {
    const Size size = GetParam();
    support::TempDir data;
    {
        SearchSceneSession app(data.Path(), size.width, size.height, "PatternRecognition");
        app.Tap("shapesDesign");
        ASSERT_TRUE(app.Shown("selectTarget"));
        EXPECT_TRUE(app.Shown("shapeSelection"));
        EXPECT_FALSE(app.Shown("alphaSelection"));
        app.Tap("colours/colour0");  // red
        app.Tap("shapes/triangle");
        std::string shot = app.Shot("search-design-target");
        ExpectTextsOnScreen(app.Get("selectTarget"), size, shot);
        ExpectButtonsApart(app.Get("selectTarget"), size, shot);
        app.Tap("nextButton");
        EXPECT_EQ(app.TextOf("selectTarget/title"), "Select Distractors");
        app.Tap("colours/colour0");  // the target's own colour cannot be chosen again
        app.Tap("colours/colour1");  // blue
        app.Tap("shapes/square");
        app.Tap("nextButton");
        ASSERT_TRUE(app.Shown("trials"));
        EXPECT_EQ(app.TextOf("trialValue"), "20");
        auto* slider = app.Get("trialSlider").GetComponent<engine::Slider>();
        // The slider's range is checked before it is set: the 8 used below lies within 4 to 60 and
        // differs from the starting value of 20, so a count that was not taken over would show.
        EXPECT_EQ(slider->MinValue(), 4);
        EXPECT_EQ(slider->MaxValue(), 60);
        slider->SetValue(8);
        app.Type("nameField", "Red triangle");
        shot = app.Shot("search-design-trials");
        ExpectTextsOnScreen(app.Get("trials"), size, shot);
        ExpectButtonsApart(app.Get("trials"), size, shot);
        EXPECT_EQ(app.TextOf("trialValue"), "8");
        app.Tap("startButton");
        ASSERT_TRUE(app.Shown("gamePanel"));
        EXPECT_TRUE(app.Shown("shapesBeginning"));
        app.Tap("beginButton");
        for (int trial = 0; trial < 3; ++trial) app.Tap("presentButton");
        app.Test().StepFrames(2);
        shot = app.Shot("search-trial-shapes");
        ExpectTrialLaidOut(app, size, shot);
        // Three answers by hand and five from the helper make up the 8 trials chosen on the
        // slider.
        EXPECT_EQ(AnswerUntilTheChart(app, [] { return game::ShapePatternController::instance->HasTarget(); }) + 3, 8);
        shot = app.Shot("search-results-shapes");
        ExpectMeansWithTwoDecimals(app, shot);
        app.Tap("backToMenu");
        EXPECT_TRUE(game::PersistentData::instance->patternWrapper.myList.empty()) << "a designed run is not stored";
    }
    SearchSceneSession again(data.Path(), size.width, size.height, "PatternRecognition");
    again.Tap("shapesDesign");
    engine::SceneObject& list = again.Get("savedList");
    ASSERT_EQ(list.ChildCount(), 1u);
    EXPECT_EQ(again.TextOf("savedList/SearchSavedEntry/expName"), "Red triangle");
    EXPECT_EQ(again.TextOf("savedList/SearchSavedEntry/trialNum"), "8");
    const std::string shot = again.Shot("search-saved-list");
    ExpectTextsOnScreen(again.Get("savedColumn"), size, shot);
    again.Tap("savedList/SearchSavedEntry");
    ASSERT_TRUE(again.Shown("gamePanel"));
    EXPECT_FALSE(again.Shown("selectTarget"));
    // The count comes from the saved design; a design made anew would start at 20.
    EXPECT_EQ(again.TextOf("shapesBeginning/trials"), "8");
    again.Tap("beginButton");
    // No trial was answered by hand in this session, so the helper's count is the whole run.
    EXPECT_EQ(AnswerUntilTheChart(again, [] { return game::ShapePatternController::instance->HasTarget(); }), 8);
    EXPECT_TRUE(again.Shown("resultPanel"));
}

TEST_P(SearchScreens, TheHardExperimentAndALettersDesignStartFromTheStartScreen) {
    const Size size = GetParam();
    support::TempDir data;
    {
        SearchSceneSession app(data.Path(), size.width, size.height, "PatternRecognition");
        app.Tap("hardDefault");
        ASSERT_TRUE(app.Shown("alphaBeginning"));
        EXPECT_EQ(app.TextOf("alphaBeginning/aTarg"), "T");
        // Each distractor is written with a space before it, so a single L reads " L" and the
        // letters LLK further down read " L L K", with the repeated letter kept.
        EXPECT_EQ(app.TextOf("alphaBeginning/aDist"), " L");
        EXPECT_EQ(app.TextOf("alphaBeginning/trials"), "40");
        // Back from a ready-made experiment is a fresh start screen.
        app.Tap("backToSelection");
        app.Test().StepFrames(2);
        EXPECT_TRUE(app.Shown("startPanel"));
        EXPECT_FALSE(app.Shown("gamePanel"));
    }
    SearchSceneSession app(data.Path(), size.width, size.height, "PatternRecognition");
    app.Tap("lettersDesign");
    ASSERT_TRUE(app.Shown("alphaSelection"));
    EXPECT_FALSE(app.Shown("shapeSelection"));
    // Two characters are refused as a target and leave a message in the log. The field then counts
    // as having no target, which is why Next does not lead on to the trials below.
    app.Type("targetField", "TX");
    EXPECT_TRUE(app.Test().Logs().Contains("The target must be exactly one character"));
    app.Type("distractorField", "LLK");
    app.Tap("nextButton");
    EXPECT_FALSE(app.Shown("selectTarget/trials")) << "no target yet";
    // Emptied first, so that the T typed next is the whole content of the field.
    app.Get("targetField").GetComponent<engine::InputField>()->SetText("");
    app.Type("targetField", "T");
    const std::string shot = app.Shot("search-design-letters");
    ExpectTextsOnScreen(app.Get("selectTarget"), size, shot);
    ExpectButtonsApart(app.Get("selectTarget"), size, shot);
    app.Tap("nextButton");
    ASSERT_TRUE(app.Shown("selectTarget/trials"));
    EXPECT_EQ(app.TextOf("trialsText"), "ALPHANUMERIC");
    app.Tap("startButton");
    ASSERT_TRUE(app.Shown("alphaBeginning"));
    EXPECT_EQ(app.TextOf("alphaBeginning/aTarg"), "T");
    EXPECT_EQ(app.TextOf("alphaBeginning/aDist"), " L L K");
    // The slider was not touched, so the run has the starting count of 20.
    EXPECT_EQ(app.TextOf("alphaBeginning/trials"), "20");
}

// The keys F and J stand for the buttons: a key read in the same frame after the symbols as a
// tap's click gets the same time, so keyboard and touch runs can be compared.
TEST(SearchScreensTiming, AKeyAndATapAsLongAfterTheSymbolsGetTheSameTime) {
    support::TempDir data;
    SearchSceneSession app(data.Path(), 1280, 720, "PatternRecognition");
    app.Tap("simpleDefault");
    app.Tap("beginButton");
    // Held as a reference because the list grows while the test runs; the lambda below watches its
    // size to notice an answer.
    const auto& records = game::SPDataController::instance->ReturnTests();
    // Steps up to 60 frames until the wanted number of records is there. It also returns false
    // when there are more than wanted, so a doubled answer fails as well.
    const auto answered = [&](std::size_t count) {
        for (int frame = 0; frame < 60 && records.size() < count; ++frame) app.Test().Step();
        return records.size() == count;
    };
    const engine::Vec2 at = app.Get("absentButton").Transform().WorldRect().Center();
    // A tap: the press in one frame, the release (the click) in the next.
    const auto tap = [&] {
        app.Screen().Input().QueuePointerDown(at);
        app.Test().Step();
        app.Screen().Input().QueuePointerUp(at);
    };
    // This first answer is not measured. It makes the two measured trials start the same way, each
    // from an answer and not from the begin button.
    tap();
    ASSERT_TRUE(answered(1));  // the next trial now starts as it does after every answer
    // Six frames and the press's own frame pass before the release is read, so the click falls in
    // the eighth frame. The key below is queued after seven frames and read in the eighth too.
    app.Test().StepFrames(6);
    tap();
    ASSERT_TRUE(answered(2));
    // Copied as a number, so it stays valid when the list grows with the third answer.
    const float byTap = records[1].responseTime;
    // A key, read in the same frame after the symbols as the tap's click.
    app.Test().StepFrames(7);
    app.Screen().Input().QueueKeyPress(engine::Key::J);
    ASSERT_TRUE(answered(3));
    EXPECT_GT(byTap, 0);
    // The tolerance is smaller than one frame, so a key counted one frame earlier or later than
    // the tap would fail.
    EXPECT_NEAR(records[2].responseTime, byTap, 0.01f) << "a frame is 16.7 ms";
}

// One session is resized in place, from landscape to portrait and then to a square, so this covers
// the change of layout while the scene runs and not just the layout at its start.
TEST(SearchScreensRotation, TheStartScreenRestacksWhenTheScreenTurnsAndASquareScreenIsPortrait) {
    support::TempDir data;
    SearchSceneSession app(data.Path(), 1280, 720, "PatternRecognition");
    // Looks the card up by name on every call, so no pointer is kept across a change of layout.
    const auto centre = [&](const char* name) { return app.Get(name).Transform().WorldRect().Center(); };
    EXPECT_NEAR(centre("simpleDefaultCard").y, centre("hardDefaultCard").y, 1) << "side by side in landscape";
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{900, 900}}) {
        ASSERT_TRUE(app.Screen().Resize(width, height));
        app.Test().StepFrames(3);
        EXPECT_NEAR(centre("simpleDefaultCard").x, centre("hardDefaultCard").x, 1) << width << "x" << height;
        EXPECT_GT(centre("simpleDefaultCard").y, centre("hardDefaultCard").y) << "Simple above Hard";
        // The session adds the size it was opened with to each file name, so the turned size goes
        // into the name itself: the first picture is search-start-turned-720x1280-1280x720.png.
        ExpectTextsOnScreen(app.Get("startPanel"), Size{width, height}, app.Shot("search-start-turned-" + std::to_string(width) + "x" + std::to_string(height)));
        ExpectButtonsApart(app.Get("startPanel"), Size{width, height}, "turned");
    }
}

// The last argument names each run by its size, so a failure reads 1280x720 or 720x1280 instead of
// a bare index.
INSTANTIATE_TEST_SUITE_P(BothOrientations, SearchScreens, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
