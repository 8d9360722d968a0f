/*
 * Checks how the menu component turns stored histories into leaderboard rows and how it switches
 * between its areas and pages. Each test builds a small canvas by hand instead of loading the real
 * scene. Histories go into the preferences first, the results component reads them, and the first
 * engine step fills the boards. The tests then read the row texts back or look at which objects
 * are active.
 */
#include "game/results/MenuUI.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "game/results/PersistentData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct Menu {
    support::TempDir temp;
    // Built from the path of temp, so temp must stay declared above it.
    engine::testing::TestEngine engine{{1.0f / 60.0f, 1, temp.Path().string()}};
    engine::SceneObject* canvas = nullptr;
    MenuUI* menu = nullptr;

    // The histories are stored before PersistentData is added, because it reads them on creation.
    // An empty argument leaves the key unset instead of storing an empty text.
    explicit Menu(const std::string& patternHistory, const std::string& iatHistory = "") {
        if (!patternHistory.empty()) engine->Prefs().SetString("Pattern", patternHistory);
        if (!iatHistory.empty()) engine->Prefs().SetString("Iat", iatHistory);
        engine.CreateObject("persistentData").AddComponent<PersistentData>();
        // The order of the children matters: Rows reads child 0 as the player and child 1 as the
        // score.
        engine->Templates().Register("LeaderItem", [](engine::SceneObject& row) {
            row.AddChild("player").AddComponent<engine::Text>();
            row.AddChild("score").AddComponent<engine::Text>();
        });
        canvas = &engine.CreateObject("Canvas");
        // The scope lasts until the constructor ends, so the boards, areas and pages are all
        // assigned to the menu while it is still open.
        engine::ConstructionScope scope(engine->Lifecycles());
        menu = &canvas->AddComponent<MenuUI>();
        for (const char* name : {"patternBoard", "stroopBoard", "iatBoard", "mainInfo", "mainLeader", "mainPanel"})
            canvas->AddChild(name);
        menu->patternBoard = canvas->FindChild("patternBoard");
        menu->stroopBoard = canvas->FindChild("stroopBoard");
        menu->iatBoard = canvas->FindChild("iatBoard");
        menu->mainInfo = canvas->FindChild("mainInfo");
        menu->mainLeader = canvas->FindChild("mainLeader");
        menu->mainPanel = canvas->FindChild("mainPanel");
        for (int i = 0; i < 3; ++i) menu->leaderPanels.emplace_back(&canvas->AddChild("leaderPage" + std::to_string(i)));
    }

    std::vector<std::string> Rows(const char* board) const {
        std::vector<std::string> rows;
        for (engine::SceneObject* row : canvas->FindChild(board)->Children())
            rows.push_back(row->Child(0)->GetComponent<engine::Text>()->Content() + " " +
                           row->Child(1)->GetComponent<engine::Text>()->Content());
        return rows;
    }
};

TEST(MenuUI, EveryStoredRunIsARowInHistoryOrderWithItsScoreToTwoDecimals) {
    Menu menu(R"({"myList":[{"playerID":"sam","responseTime":0.125},{"playerID":"ID","responseTime":612.5},)"
              R"({"playerID":"ana","responseTime":812.345}]})",
              R"({"myList":[{"playerID":"kim","dScore":-0.4},{"playerID":"lee","dScore":0}]})");
    // Set before the first step, since that step makes the rows. The first four characters,
    // "1a2b", become the name "Player 1a2b".
    menu.engine->Prefs().SetString("DeviceID", "1a2b3c4d-5e6f");
    menu.engine.Step();
    // A run stored without a nickname ("ID") is shown under a name made from this device's ID.
    EXPECT_EQ(menu.Rows("patternBoard"), (std::vector<std::string>{"sam 0.13", "Player 1a2b 612.50", "ana 812.35"}));
    EXPECT_EQ(menu.Rows("iatBoard"), (std::vector<std::string>{"kim -0.40", "lee 0.00"}));
    EXPECT_TRUE(menu.Rows("stroopBoard").empty()) << "an empty history gives an empty board";
    // A second frame must not append the three rows again.
    menu.engine.Step();
    EXPECT_EQ(menu.Rows("patternBoard").size(), 3u) << "the boards are filled once";
}

// A null score and a missing one are treated alike: both show "No score" instead of 0.00, and the
// two runs keep their stored order behind kim.
TEST(MenuUI, AnIatRunWithoutAScoreShowsNoNumberAndStaysLast) {
    Menu menu("", R"({"myList":[{"playerID":"kim","dScore":0.3},{"playerID":"even","dScore":null},{"playerID":"lee"}]})");
    menu.engine.Step();
    EXPECT_EQ(menu.Rows("iatBoard"), (std::vector<std::string>{"kim 0.30", "even No score", "lee No score"}));
}

// No frame is stepped between a call and its checks, so each switch must take effect at once.
// Showing an area hides the main panel, and choosing page 1 leaves pages 0 and 2 inactive.
TEST(MenuUI, AreasAndPagesSwitchAsTheirButtonsSay) {
    Menu menu("");
    menu.menu->ShowLeader();
    EXPECT_TRUE(menu.menu->mainLeader->ActiveSelf());
    EXPECT_FALSE(menu.menu->mainPanel->ActiveSelf());
    menu.menu->LeaderPanel(1);
    EXPECT_FALSE(menu.menu->leaderPanels[0]->ActiveSelf());
    EXPECT_TRUE(menu.menu->leaderPanels[1]->ActiveSelf());
    EXPECT_FALSE(menu.menu->leaderPanels[2]->ActiveSelf());
    menu.menu->HideLeader();
    EXPECT_TRUE(menu.menu->mainPanel->ActiveSelf());
    EXPECT_FALSE(menu.menu->mainLeader->ActiveSelf());
    menu.menu->ShowInfo();
    EXPECT_TRUE(menu.menu->mainInfo->ActiveSelf());
    EXPECT_FALSE(menu.menu->mainPanel->ActiveSelf());
    menu.menu->HideInfo();
    EXPECT_FALSE(menu.menu->mainInfo->ActiveSelf());
}

}  // namespace
