/*
 * Checks how SceneController moves between scenes and remembers them, how a restart empties the
 * game, and how LoadData sets up the data hub. The navigation tests ask for a load, step frames so
 * that the engine carries it out, and then compare the active scene with the controller's current
 * and previous names. The fixture registers five tiny scenes whose build functions write down
 * their names, which shows what was built and in what order. The restart and hub tests look at the
 * persistent scene, whose objects outlast ordinary loads.
 */
#include "framework/scenes/SceneController.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "framework/base/GameRestart.h"
#include "framework/data/DataController.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/scenes/LoadData.h"

#include <gtest/gtest.h>

namespace {

using framework::SceneController;

class SceneTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    std::vector<std::string> built;

    void SetUp() override {
        std::vector<engine::SceneBuildEntry> list;
        for (const char* name : {"Start", "Menu", "Loading", "A", "B"}) {
            // The name is captured by copy because the loop variable is gone when the scene is
            // built later; the text it points to is a literal and stays valid.
            list.push_back({name, [this, name](engine::Scene& scene) {
                                built.push_back(name);
                                scene.CreateRoot(std::string(name) + "Root");
                            }});
        }
        test->Scenes().SetBuildList(std::move(list));
    }
    // An empty name stands for no active scene, so a comparison fails cleanly instead of reading
    // through null.
    std::string Active() { return test->Scenes().ActiveScene() ? test->Scenes().ActiveScene()->Name() : ""; }
    SceneController& Controller() {
        auto& object = test.CreateObject("sceneController");
        auto& controller = object.AddComponent<SceneController>();
        // The tests keep using the returned reference across scene changes, so the object must not
        // go away with a scene.
        test->Scenes().MarkPersistent(object);
        return controller;
    }
};

TEST_F(SceneTest, DirectLoadsKeepTheRequestAndWhereItCameFrom) {
    SceneController& controller = Controller();
    // This load goes past the controller, so A can only become the previous scene if the
    // controller notes what was on screen when B is requested.
    test->Scenes().LoadScene("A");
    test.Step();
    controller.LoadScene("B");
    test.Step();
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(controller.GetCurrentScene(), "B");
    EXPECT_EQ(controller.GetPreviousScene(), "A");
    // Going back counts as a load of its own: the two names swap, and B becomes the previous
    // scene.
    controller.LoadLastScene();
    test.Step();
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(controller.GetCurrentScene(), "A");
    EXPECT_EQ(controller.GetPreviousScene(), "B");
}

TEST_F(SceneTest, LoadsThroughLoadingShowItFirstAndLeaveItOutOfTheHistory) {
    SceneController& controller = Controller();
    test->Scenes().LoadScene("A");
    test.Step();
    controller.LoadSceneWithLoading("B");
    // A single step brings up the loading scene; the target needs some of the five further frames.
    test.Step();
    EXPECT_EQ(Active(), "Loading");
    test.StepFrames(5);
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(built, (std::vector<std::string>{"A", "Loading", "B"}));
    EXPECT_EQ(controller.GetCurrentScene(), "B");
    // The previous scene is A although Loading was on screen in between, so going back does not
    // land on the loading scene.
    EXPECT_EQ(controller.GetPreviousScene(), "A");

    controller.LoadLastSceneWithLoading();
    test.Step();
    EXPECT_EQ(Active(), "Loading");
    test.StepFrames(5);
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(controller.GetCurrentScene(), "A");
    EXPECT_EQ(controller.GetPreviousScene(), "B");
}

TEST_F(SceneTest, AnUnknownSceneChangesNothingOnScreenButTheHistory) {
    SceneController& controller = Controller();
    test->Scenes().LoadScene("A");
    test.Step();
    controller.LoadScene("Nowhere");
    test.Step();
    EXPECT_EQ(Active(), "A");
    // The history takes the requested name whether or not the scene exists, so the current name
    // can differ from the active scene.
    EXPECT_EQ(controller.GetCurrentScene(), "Nowhere");
}

TEST_F(SceneTest, ARestartWithTwoScenesLoadedClearsThePersistentObjectsAndStartsAgain) {
    Controller();
    auto& identity = test.CreateObject("player");
    identity.AddComponent<framework::PlayerInfo>();
    // The plain reference dangles once the restart destroys the object; this handle can still be
    // tested afterwards.
    engine::Ref<engine::SceneObject> identityRef(identity);
    test->Scenes().LoadScene("Start");
    test.Step();
    test->Scenes().LoadScene("Menu", engine::LoadMode::Additive);
    test.Step();
    ASSERT_EQ(test->Scenes().SceneCount(), 2u);
    // The test never marks this object persistent, so adding PlayerInfo must have moved it there.
    ASSERT_EQ(identity.GetScene(), &test->Scenes().PersistentScene());

    framework::GameRestart::Request();
    test.Step();
    auto* restart = test->Scenes().FindComponent<framework::GameRestart>();
    ASSERT_NE(restart, nullptr);
    // Both Start and Menu are still to be unloaded, while RebootScene is already active in their
    // place.
    EXPECT_EQ(restart->scenesUnloading, 2);
    EXPECT_EQ(test->Scenes().ActiveScene()->Name(), "RebootScene");
    test.StepFrames(10);

    EXPECT_EQ(test.Logs().Count("All scenes have been unloaded"), 1u);
    EXPECT_TRUE(test.Logs().Contains("Destroying sceneController"));
    EXPECT_TRUE(test.Logs().Contains("Destroying player"));
    // The sweep spares the object that runs the restart, yet the persistent scene is empty at the
    // end, so that object goes last.
    EXPECT_TRUE(test.Logs().Contains("Not destroying RESTART"));
    EXPECT_FALSE(identityRef);
    EXPECT_FALSE(SceneController::instance);
    EXPECT_FALSE(framework::PlayerInfo::player);
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(test->Scenes().SceneCount(), 1u);
    EXPECT_EQ(test->Scenes().PersistentScene().RootCount(), 0u);
    // Once for the first load and once for the restart.
    EXPECT_EQ(std::count(built.begin(), built.end(), "Start"), 2);
}

TEST_F(SceneTest, LoadDataBuildsTheHubOnceAndKeepsIt) {
    test->Templates().Register("MyDataController", [](engine::SceneObject& root) {
        root.AddComponent<framework::DataController>().GAME_ID = "G7";
    });
    test.CreateObject("loader").AddComponent<framework::LoadData>();
    // No frame is stepped before this check, so the hub has to exist as soon as the component is
    // added.
    ASSERT_TRUE(framework::DataController::instance);
    engine::SceneObject& hub = framework::DataController::instance->Object();
    EXPECT_EQ(hub.Parent(), nullptr);
    EXPECT_EQ(hub.GetScene(), &test->Scenes().PersistentScene());
    test.CreateObject("loader2").AddComponent<framework::LoadData>();
    EXPECT_TRUE(test.Logs().Contains("DataController = MyDataController"));
    // The second loader finds the hub and leaves it alone; the same id shows that it was not
    // replaced.
    EXPECT_EQ(framework::DataController::instance->Object().Id(), hub.Id());
}

// A missing template is an error in the log and leaves no hub behind, so code that runs afterwards
// can find the instance empty.
TEST_F(SceneTest, LoadDataWithoutTheTemplateOnlyLogs) {
    test.CreateObject("loader").AddComponent<framework::LoadData>();
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "MyDataController must be placed at"));
    EXPECT_FALSE(framework::DataController::instance);
}

}  // namespace
