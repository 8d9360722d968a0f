// The menu's information and leaderboard areas drawn headless in landscape and portrait: every
// stored run is a row of its board, best first and with two decimals, a long board scrolls to
// its last row, and each information page shows its text inside the screen.
#include "engine/ui/ScrollView.h"
#include "game/results/PersistentData.h"
#include "engine/ui/Text.h"
#include "game/scenes/menu/TabMarker.h"
#include "tests/game/scenes/search/SearchSceneSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using fixture::SearchSceneSession;

struct Size {
    int width, height;
};

// Allows one pixel on each side for rounding: in a screen 1280 wide, a right edge at 1281 passes
// and one at 1281.5 fails. The four edges are checked separately, so a failure tells which one
// sticks out.
void ExpectInside(const engine::Rect& inner, const engine::Rect& outer, const std::string& what) {
    EXPECT_GE(inner.x, outer.x - 1) << what;
    EXPECT_GE(inner.y, outer.y - 1) << what;
    EXPECT_LE(inner.x + inner.width, outer.x + outer.width + 1) << what;
    EXPECT_LE(inner.y + inner.height, outer.y + outer.height + 1) << what;
}

// The comparisons are strict, so rectangles that only touch do not overlap: with a from 0 to 10
// and b starting at 10, 10 < 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every text of the area is on the screen, fits its box and stays clear of the settings button
// in the top-right corner.
void ExpectTextsFit(SearchSceneSession& app, engine::SceneObject& area, Size size, const std::string& shot) {
    const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // The menu's pages hide the settings button with the menu's main panel.
    const bool gearShown = app.Shown("settingsButton");
    // Looked up even when the button is hidden, so the object must exist in the scene. The
    // rectangle is used only when the button is shown.
    const engine::Rect gear = app.Get("settingsButton").Transform().WorldRect();
    for (engine::Text* text : area.GetComponentsInChildren<engine::Text>()) {
        // Rows scrolled out of a board are clipped by it; the scroll checks below cover them.
        if (text->Content().empty() || text->Object().GetComponentInParent<engine::ScrollView>()) continue;
        const std::string where = shot + " " + text->Object().Path();
        ExpectInside(text->Object().Transform().WorldRect(), screen, where);
        if (gearShown) {
            EXPECT_FALSE(Overlap(text->Object().Transform().WorldRect(), gear)) << where;
        }
        // Compares the height the wrapped text needs with the height of its box. A text can lie
        // inside the screen and still spill out of its own box, which the check above would not
        // notice.
        EXPECT_LE(text->Layout().height, text->Object().Transform().Size().y + 1) << where;
        EXPECT_GE(text->ResolvedFontSize(), 16) << where;
    }
}

// Thirty visual search runs, in no order, one of them at 0.125 ms; two IAT runs.
void StoreRuns() {
    // Needs a running session, since it writes straight into the app's history. Each run is filled
    // into the current save and then added, and the save is reset first so that no value carries
    // over from the run before.
    game::PersistentData& history = *game::PersistentData::instance;
    for (int i = 0; i < 30; ++i) {
        history.currentPatternSave = {};
        history.currentPatternSave.playerID = "p" + std::to_string(i);
        // 37 and 30 share no factor, so (i * 37) % 30 gives each number from 0 to 29 once: the
        // times are distinct but out of order, such as 400 for run 0 and 470 for run 1. Run 17
        // would get 690 and takes 0.125 instead, which makes it the fastest.
        history.currentPatternSave.responseTime = i == 17 ? 0.125f : 400.0f + static_cast<float>((i * 37) % 30) * 10;
        history.AddPattern();
    }
    // The higher score is stored first, so a board that kept the stored order would show 0.50 at
    // the top, not -0.40.
    for (float d : {0.5f, -0.4f}) {
        history.currentIatSave = {};
        history.currentIatSave.playerID = "sam";
        history.currentIatSave.dScore = d;
        history.AddIat();
    }
}

class MenuBoards : public ::testing::TestWithParam<Size> {};

TEST_P(MenuBoards, EveryRunIsARowBestFirstAndTheLongBoardScrollsToItsEnd) {
    const Size size = GetParam();
    support::TempDir data;
    // Opens another scene first, so that the runs are already in the history when the Menu is
    // loaded and fills its boards.
    SearchSceneSession app(data.Path(), size.width, size.height, "PatternRecognition");
    StoreRuns();
    app.Engine().Scenes().LoadScene(game::scenes::MENU_SCENE);
    app.Test().StepFrames(3);
    ASSERT_TRUE(app.Shown("mainPanel/areaButtons/leaderButton"));
    EXPECT_FALSE(app.Shown("mainLeader"));
    std::string shot = app.Shot("menu");
    ExpectTextsFit(app, app.Get("mainPanel"), size, shot);

    app.Tap("leaderButton");
    EXPECT_FALSE(app.Shown("mainPanel"));
    ASSERT_TRUE(app.Shown("leaderPanels0"));
    EXPECT_FALSE(app.Shown("leaderPanels1"));
    engine::SceneObject& board = app.Get("patternBoard");
    // An ASSERT, because Child(29) below relies on there being 30 rows.
    ASSERT_EQ(board.ChildCount(), 30u);
    EXPECT_FALSE(app.Get("leaderPanels0/scroll/emptyHint").GetComponent<engine::Text>()->Enabled())
        << "a board with rows shows no empty-board line";
    // The rows share one name and the path finds the first of them, so this reads the top row.
    EXPECT_EQ(app.TextOf("patternBoard/MenuLeaderRow/player"), "p17");
    // 0.125 is exact in binary and lies halfway between two results. The score must round up to
    // 0.13, where rounding half to even would give 0.12.
    EXPECT_EQ(app.TextOf("patternBoard/MenuLeaderRow/score"), "0.13");
    shot = app.Shot("menu-leaderboard");
    ExpectTextsFit(app, app.Get("mainLeader"), size, shot);

    // Scrolled to its end, the board shows its last row inside the viewport.
    auto* scroll = app.Get("leaderPanels0/scroll").GetComponent<engine::ScrollView>();
    // Without something to scroll, the last row would be in view from the start and the check
    // below would prove nothing.
    ASSERT_GT(scroll->MaxScrollOffset(), 0);
    // Position 0 is the bottom of the list. The frames after it let the rows move before their
    // rectangles are read.
    scroll->SetVerticalNormalizedPosition(0);
    app.Test().StepFrames(2);
    engine::SceneObject& last = *board.Child(29);
    ExpectInside(last.Transform().WorldRect(), app.Get("leaderPanels0/scroll").Transform().WorldRect(), "last row");
    app.Shot("menu-leaderboard-end");

    app.Tap("leaderTab1");
    // StoreRuns adds no run for this board, so it stands for the empty case beside two filled
    // ones.
    EXPECT_EQ(app.Get("stroopBoard").ChildCount(), 0u);
    EXPECT_TRUE(app.Get("leaderPanels1/scroll/emptyHint").GetComponent<engine::Text>()->Enabled())
        << "an empty board says so beside its rows";
    app.Tap("leaderTab2");
    EXPECT_FALSE(app.Shown("leaderPanels0"));
    ASSERT_TRUE(app.Shown("leaderPanels2"));
    EXPECT_EQ(app.Get("leaderTab2").GetComponent<engine::Image>()->GetColor(), game::scenes::Palette::primary);
    // Tab 0 belonged to the board that was open first, so its quiet colour shows that the mark
    // moves and does not pile up on the visited tabs.
    EXPECT_EQ(app.Get("leaderTab0").GetComponent<engine::Image>()->GetColor(), game::scenes::Palette::quiet);
    ASSERT_EQ(app.Get("iatBoard").ChildCount(), 2u);
    EXPECT_EQ(app.TextOf("iatBoard/MenuLeaderRow/score"), "-0.40");
    app.Tap("closeLeader");
    EXPECT_TRUE(app.Shown("mainPanel"));
    EXPECT_FALSE(app.Shown("mainLeader"));
}

TEST_P(MenuBoards, EachInformationPageExplainsItsExperimentOnTheScreen) {
    const Size size = GetParam();
    support::TempDir data;
    SearchSceneSession app(data.Path(), size.width, size.height, game::scenes::MENU_SCENE);
    EXPECT_EQ(app.Get("stroopBoard").ChildCount(), 0u) << "an empty history gives empty boards";

    app.Tap("infoButton");
    ASSERT_TRUE(app.Shown("mainInfo"));
    for (int page = 0; page < 3; ++page) {
        app.Tap("infoTab" + std::to_string(page));
        // Looks at all three pages after each tap, so a page that opens without closing the
        // previous one fails.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(app.Shown("infoPanels" + std::to_string(other)), other == page) << page << " " << other;
            auto* marker = app.Get("infoTab" + std::to_string(other)).GetComponent<game::scenes::TabMarker>();
            EXPECT_EQ(marker->Marked(), other == page) << "the tab of the open page is marked, " << page;
        }
        const std::string shot = app.Shot("menu-info" + std::to_string(page));
        ExpectTextsFit(app, app.Get("mainInfo"), size, shot);
        // A lower bound on the length, so that a blank page or a bare title does not pass as an
        // explanation.
        EXPECT_GT(app.TextOf("infoPanels" + std::to_string(page) + "/text").size(), 150u);
    }
    app.Tap("closeInfo");
    EXPECT_TRUE(app.Shown("mainPanel"));
}

TEST_P(MenuBoards, EscapeLeavesTheBoardsAndTheInformationPages) {
    const Size size = GetParam();
    support::TempDir data;
    SearchSceneSession app(data.Path(), size.width, size.height, game::scenes::MENU_SCENE);
    // The second round starts from the main panel that Escape brought back in the first, so a
    // failed return also breaks the next tap.
    for (const char* open : {"leaderButton", "infoButton"}) {
        app.Tap(open);
        // Shows that the tap did open a page; otherwise the check after Escape would pass without
        // anything having happened.
        EXPECT_FALSE(app.Shown("mainPanel")) << open;
        app.Screen().Input().QueueKeyPress(engine::Key::Escape);
        app.Test().StepFrames(3);
        EXPECT_TRUE(app.Shown("mainPanel")) << "Escape is Back, after " << open;
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, MenuBoards, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
