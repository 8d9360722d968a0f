// The menu and the visual search scene drawn headless and driven by taps: the leaderboards show
// the stored history, and a "Simple" run from the menu through its 40 trials comes back to the
// menu as a new row of the visual search board.
#include "game/results/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "game/results/PersistentData.h"
#include "game/search/PatternRecognitionScene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace game;

namespace {

// Owns an engine with three registered scenes, a headless display and a temporary preference
// folder, and offers path-based helpers to the tests. The menu is already loaded when the
// constructor returns, so a test can tap straight away.
class App {
public:
    App() : engine({1.0f / 60.0f, 9, temp.Path().string()}) {
        display = engine::Display::Create(engine.Get(), {});
        RegisterSearchTemplates(engine->Templates());
        RegisterMenuTemplates(engine->Templates());
        engine->Scenes().SetBuildList({{"StartUp", [](engine::Scene&) {}},
                                       {"Menu", BuildMenuScene},
                                       {"PatternRecognition", BuildPatternRecognitionScene}});
        // Both preferences are written before the menu loads, so its first board already holds
        // ana's run and a new run is recorded under "sam".
        engine->Prefs().SetString("Player_ID", "sam");
        engine->Prefs().SetString("Pattern", R"({"myList":[{"playerID":"ana","responseTime":700}]})");
        Load("Menu");
    }

    void Load(const char* scene) {
        engine->Scenes().LoadScene(scene);
        engine.StepFrames(2);
    }

    // Searches the objects of the loaded scenes by full path. Objects marked for destruction are
    // skipped, because an object of the old scene can share its path with one of the new. Gives
    // nullptr when nothing matches.
    engine::SceneObject* Find(const std::string& path) const {
        for (engine::SceneObject* object : engine.Get().Scenes().AllObjects())
            if (object->Path() == path && !object->IsBeingDestroyed()) return object;
        return nullptr;
    }

    void Tap(const std::string& path) {
        engine::SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        // A hidden object still has a rectangle to aim at, so this check tells "not shown" apart
        // from a tap that had no effect. A failed ASSERT returns from Tap alone; the calling test
        // goes on.
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not shown";
        const engine::Vec2 at = object->Transform().WorldRect().Center();
        display->Input().QueuePointerDown(at);
        // Press and release are queued in separate frames, so the interface sees the pointer held
        // down before it is let go.
        engine.Step();
        display->Input().QueuePointerUp(at);
        engine.Step();
    }

    std::vector<std::string> Rows(int board) const {
        std::vector<std::string> rows;
        engine::SceneObject* content = Find("Canvas/mainLeader/leaderPage" + std::to_string(board) + "/scroll/board");
        // A board that cannot be found gives the same empty list as a board without rows.
        if (!content) return rows;
        for (engine::SceneObject* row : content->Children())
            rows.push_back(row->Child(0)->GetComponent<engine::Text>()->Content() + " " +
                           row->Child(1)->GetComponent<engine::Text>()->Content());
        return rows;
    }

    std::filesystem::path Shots() const {
        const char* keep = std::getenv("MINDLAB_SCREENSHOT_DIR");
        return keep ? std::filesystem::path(keep) : temp.Path();
    }

    support::TempDir temp;
    // Mutable because Find and Rows are const but still reach the engine through it. It is
    // declared after temp, whose path it is built from, and so is destroyed before that folder.
    mutable engine::testing::TestEngine engine;
    std::unique_ptr<engine::Display> display;
};

TEST(MenuScene, ARunFromTheMenuComesBackAsANewRowOfTheVisualSearchBoard) {
    App app;
    ASSERT_NE(app.display, nullptr);
    app.Tap("Canvas/mainPanel/leaderButton");
    EXPECT_EQ(app.Rows(0), (std::vector<std::string>{"ana 700.00"}));
    EXPECT_TRUE(app.Rows(1).empty());
    app.Tap("Canvas/mainLeader/closeLeader");
    app.Tap("Canvas/mainPanel/infoButton");
    EXPECT_TRUE(app.Find("Canvas/mainInfo/infoPage0")->ActiveSelf());
    app.Tap("Canvas/mainInfo/infoTab2");
    EXPECT_FALSE(app.Find("Canvas/mainInfo/infoPage0")->ActiveSelf());
    EXPECT_TRUE(app.Find("Canvas/mainInfo/infoPage2")->ActiveSelf());
    app.display->SaveScreenshot((app.Shots() / "menu-info.png").string());
    app.Tap("Canvas/mainInfo/closeInfo");

    app.Tap("Canvas/mainPanel/experiment0");
    app.engine.Step();
    ASSERT_EQ(app.engine->Scenes().ActiveScene()->Name(), "PatternRecognition");
    app.Tap("Canvas/startPanel/simpleButton");
    app.Tap("Canvas/gamePanel/intro/beginButton");
    // The waits cycle through 2, 3 and 4 frames, and every third trial (0, 3, 6 and so on) answers
    // "absent". Such short waits keep the new run's time below ana's 700, which the order of the
    // rows checks later.
    for (int trial = 0; trial < 40; ++trial) {
        app.engine.StepFrames(2 + trial % 3);
        app.Tap(trial % 3 ? "Canvas/gamePanel/answers/presentButton" : "Canvas/gamePanel/answers/absentButton");
    }
    ASSERT_TRUE(app.Find("Canvas/resultPanel")->ActiveSelf());
    app.engine.Step();
    EXPECT_TRUE(app.display->SaveScreenshot((app.Shots() / "menu-run-chart.png").string()));
    app.Tap("Canvas/resultPanel/menuButton");
    app.engine.StepFrames(2);
    ASSERT_EQ(app.engine->Scenes().ActiveScene()->Name(), "Menu");
    app.Tap("Canvas/mainPanel/leaderButton");
    const auto rows = app.Rows(0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].starts_with("sam ")) << rows[0] << ": the new, faster run comes first";
    EXPECT_EQ(rows[1], "ana 700.00");
    EXPECT_TRUE(app.display->SaveScreenshot((app.Shots() / "menu-leaderboard.png").string()));
}

TEST(MenuScene, TheBoardHasARowForEveryStoredRun) {
    App app;
    std::string history = R"({"myList":[)";
    // Builds entries p0 to p149 with times 100 to 249. The times already ascend, so the first and
    // last rows can be predicted; the comma is left out before entry 0 only.
    for (int i = 0; i < 150; ++i) history += (i ? "," : "") + std::string(R"({"playerID":"p)") + std::to_string(i) + R"(","responseTime":)" + std::to_string(100 + i) + "}";
    history += "]}";
    app.engine->Prefs().SetString("Pattern", history);
    // The history was read into memory when App loaded the menu. Changing the preference does not
    // touch that copy, so it is read again before the menu is rebuilt.
    PersistentData::instance->ReadPattern();
    app.Load("Menu");
    app.Tap("Canvas/mainPanel/leaderButton");
    const auto rows = app.Rows(0);
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows.front(), "p0 100.00");
    EXPECT_EQ(rows.back(), "p149 249.00");
}

}  // namespace
