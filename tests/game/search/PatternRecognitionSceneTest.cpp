// The "PatternRecognition" scene drawn headless and driven by taps at its buttons, as a student
// would: a default experiment through its 40 trials to the chart, and a designed shape experiment
// saved, then loaded from the saved list in a fresh start and run.
#include "game/search/PatternRecognitionScene.h"

#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "game/results/PersistentData.h"
#include "game/search/SPDataController.h"
#include "game/search/SavedExperimentsFile.h"
#include "game/search/SearchPatternController.h"
#include "game/search/SearchSceneKit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace game;

namespace {

// Holds an engine with the search scene loaded and a display that can be tapped and read back. A
// test builds one on a data folder, then alternates taps with steps of the engine; building a
// second one on the same folder acts as a fresh start that finds the files of the first.
class SearchApp {
public:
    explicit SearchApp(const std::filesystem::path& dataDir) : engine({1.0f / 60.0f, 5, dataDir.string()}) {
        display = engine::Display::Create(engine.Get(), {});
        RegisterSearchTemplates(engine->Templates());
        // Only the search scene gets its real builder. StartUp is left empty and Menu has a single
        // marker object, which is enough for the menu button to have a scene to load.
        engine->Scenes().SetBuildList({{"StartUp", [](engine::Scene&) {}},
                                       {"Menu", [](engine::Scene& scene) { scene.CreateRoot("menuMarker"); }},
                                       {"PatternRecognition", BuildPatternRecognitionScene}});
        // Created before the scene is loaded, so the results store is there from the scene's first
        // frame.
        engine::SceneObject& keeper = engine.CreateObject("persistentData");
        keeper.AddComponent<PersistentData>();
        engine->Scenes().LoadScene("PatternRecognition");
        // Frames are stepped by hand, so a test begins with a scene that has already run two of
        // them.
        engine.StepFrames(2);
    }

    // Matches the full path and the scene together, so an object with the same path in another
    // scene is not taken. Gives null both when the scene is not loaded and when no object has the
    // path.
    engine::SceneObject* Find(const std::string& path) const {
        engine::Scene* scene = engine.Get().Scenes().FindScene("PatternRecognition");
        if (!scene) return nullptr;
        for (engine::SceneObject* object : engine.Get().Scenes().AllObjects())
            if (object->Path() == path && object->GetScene() == scene) return object;
        return nullptr;
    }

    // A tap at the middle of the object, through the display's pointer input.
    void Tap(const std::string& path) {
        engine::SceneObject* object = Find(path);
        // A failed ASSERT returns from Tap only, not from the test that called it: the failure is
        // recorded and the test carries on with its next line.
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not shown";
        // The point is worked out once and used for both press and release, so the release lands
        // in the same place even if the press moves the object.
        const engine::Vec2 at = object->Transform().WorldRect().Center();
        display->Input().QueuePointerDown(at);
        // The press and the release each get a frame of their own, so one tap advances the engine
        // by two frames.
        engine.Step();
        display->Input().QueuePointerUp(at);
        engine.Step();
    }

    // Mutable gives the const Find non-const access to the engine.
    mutable engine::testing::TestEngine engine;
    // Declared after the engine, so it is destroyed before the engine it was created from.
    std::unique_ptr<engine::Display> display;
};

// The tolerance of 0.05 accepts a drawn colour that is slightly off the constant.
bool SomePixelNear(const engine::ScreenPixels& screen, const engine::Rect& area, engine::Color colour) {
    return screen.Contains(area, colour, 0.05f);
}

TEST(PatternRecognitionScene, TheSimpleExperimentRunsFortyTrialsToTheChartAndIsStored) {
    support::TempDir data;
    SearchApp app(data.Path());
    ASSERT_NE(app.display, nullptr);
    // When the variable is set, the screenshots go to that folder and outlast the test; otherwise
    // they go to the temporary one.
    const char* keep = std::getenv("MINDLAB_SCREENSHOT_DIR");
    const std::filesystem::path shots = keep ? std::filesystem::path(keep) : data.Path();
    app.engine.Step();
    app.display->SaveScreenshot((shots / "start.png").string());
    app.Tap("Canvas/startPanel/simpleButton");
    ASSERT_TRUE(app.Find("Canvas/gamePanel")->ActiveSelf());
    app.Tap("Canvas/gamePanel/intro/beginButton");
    // Even trials are answered absent and odd ones present, 20 of each, whatever the scene shows.
    // The count has to match the experiment's 40 trials, or the result panel is not reached.
    for (int trial = 0; trial < 40; ++trial) {
        app.engine.StepFrames(3);
        if (trial == 3) app.display->SaveScreenshot((shots / "trial.png").string());
        app.Tap(trial % 2 ? "Canvas/gamePanel/answers/presentButton" : "Canvas/gamePanel/answers/absentButton");
    }
    // Checked before the chart is looked at, because a missed tap would leave a trial unanswered
    // and make the later failures hard to read.
    ASSERT_EQ(SPDataController::instance->ReturnTests().size(), 40u);
    EXPECT_TRUE(app.Find("Canvas/resultPanel")->ActiveSelf());
    app.engine.Step();
    const std::string shot = (shots / "simple-chart.png").string();
    ASSERT_TRUE(app.display->SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    const engine::ScreenPixels screen = app.display->ReadScreen();
    // Bars of both colours stand on the chart's base line.
    const engine::Rect chart{190, 190, 900, 300};
    EXPECT_TRUE(SomePixelNear(screen, chart, kit::PRESENT));
    EXPECT_TRUE(SomePixelNear(screen, chart, kit::ABSENT));

    ASSERT_TRUE(PersistentData::instance);
    // The whole run is stored as one record, not one for each trial.
    ASSERT_EQ(PersistentData::instance->patternWrapper.myList.size(), 1u);
    EXPECT_EQ(PersistentData::instance->patternWrapper.myList[0].testType, "Simple");
    EXPECT_EQ(PersistentData::instance->patternWrapper.myList[0].numTargets, 4);
    // Every response time is a whole number of frames.
    for (const auto& test : SPDataController::instance->ReturnTests())
        EXPECT_NEAR(test.responseTime / (1000.0f / 60.0f), std::round(test.responseTime / (1000.0f / 60.0f)), 0.01f);

    app.Tap("Canvas/resultPanel/menuButton");
    // One more frame after the tap, so that the change of scene has taken place before the active
    // scene is read.
    app.engine.Step();
    ASSERT_NE(app.engine->Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(app.engine->Scenes().ActiveScene()->Name(), "Menu");
}

TEST(PatternRecognitionScene, ADesignedShapeExperimentIsSavedAndRunsAgainFromTheList) {
    support::TempDir data;
    {
        // The block destroys this app before the second is built, so the data folder is all that
        // passes from one to the other.
        SearchApp app(data.Path());
        const char* keep = std::getenv("MINDLAB_SCREENSHOT_DIR");
        const std::filesystem::path shots = keep ? std::filesystem::path(keep) : data.Path();
        app.Tap("Canvas/startPanel/shapesButton");
        const std::string designer = "Canvas/selectTarget/designScreens/shapeSelection/";
        app.Tap(designer + "colours/colour0");
        app.Tap(designer + "shapes/shape0");
        app.Tap("Canvas/selectTarget/nextButton");
        EXPECT_EQ(SearchPatternController::instance->ReturnCurrentStage(), SPExperimentStage::DistractorSelect);
        // The same designer buttons serve both stages: the taps before the next button set the
        // target, and these set the distractor.
        app.Tap(designer + "colours/colour1");
        app.Tap(designer + "shapes/shape3");
        app.display->SaveScreenshot((shots / "distractor-screen.png").string());
        app.Tap("Canvas/selectTarget/nextButton");
        app.engine.Step();
        app.display->SaveScreenshot((shots / "trials-screen.png").string());
        ASSERT_EQ(SearchPatternController::instance->ReturnCurrentStage(), SPExperimentStage::TrialSelect);
        app.Tap("Canvas/selectTarget/trials/startButton");
        app.display->SaveScreenshot((shots / "shape-intro.png").string());
        EXPECT_TRUE(app.Find("Canvas/gamePanel")->ActiveInHierarchy());
        // No tap touched the number of trials, so this is the value the scene starts with. The
        // loop of the second run relies on it.
        EXPECT_EQ(SearchPatternController::instance->numTrials, 20);
        // The file is read while the app is still on the intro, which shows that the design is
        // saved when the start button is tapped and not at the end of a run.
        const LoadResult saved = SavedExperimentsFile::Load(data.File("sp_experiments.dat"));
        ASSERT_EQ(saved.outcome, LoadOutcome::Loaded);
        ASSERT_EQ(saved.saved.shapeTests.size(), 1u);
        // shape0 was tapped for the target and shape3 for the distractor, so these checks also
        // catch a swap of the two.
        EXPECT_EQ(saved.saved.shapeTests[0].curTarget.MyShape(), Shapes::Triangle);
        EXPECT_EQ(saved.saved.shapeTests[0].distractor.MyShape(), Shapes::Hexagon);
    }
    SearchApp fresh(data.Path());
    fresh.Tap("Canvas/startPanel/shapesButton");
    fresh.engine.Step();
    engine::SceneObject* list = fresh.Find("Canvas/selectTarget/savedScroll/savedList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ChildCount(), 1u);
    // The entry is tapped through its own path, so the test does not depend on how entries are
    // named. The tap leads straight to the game panel, past the design stages.
    fresh.Tap(list->Child(0)->Path());
    ASSERT_TRUE(fresh.Find("Canvas/gamePanel")->ActiveInHierarchy());
    fresh.Tap("Canvas/gamePanel/intro/beginButton");
    // 20 trials, as saved with the design by the first app.
    for (int trial = 0; trial < 20; ++trial) {
        fresh.engine.StepFrames(2);
        fresh.Tap("Canvas/gamePanel/answers/presentButton");
    }
    const auto& tests = SPDataController::instance->ReturnTests();
    ASSERT_EQ(tests.size(), 20u);
    // The recorded trials carry the kind of the loaded design, which shows that the run used it
    // and not a default experiment.
    EXPECT_EQ(tests[0].pattern, PatternType::Shapes);
    EXPECT_TRUE(fresh.Find("Canvas/resultPanel")->ActiveSelf());
    EXPECT_TRUE(PersistentData::instance->patternWrapper.myList.empty()) << "a designed run is not stored";
    fresh.engine.Step();
    EXPECT_TRUE(fresh.display->SaveScreenshot((data.Path() / "shape-chart.png").string()));
}

}  // namespace
