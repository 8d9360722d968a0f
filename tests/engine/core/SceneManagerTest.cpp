/*
 * Loads, adds and unloads small scenes from a build list and checks when a request takes effect
 * and what survives it. A request only queues the work; the next step of the engine does it, so
 * the tests look at the scenes before and after stepping. Marker logs the creation and destruction
 * of scene roots to a shared list, which shows the order in which scenes replace each other.
 */
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::TestEngine;

namespace {

// Cleared in SetUp, because tearing down the previous test's engine may still have added to it.
std::vector<std::string> events;

class Marker : public Component {
public:
    std::string label;

protected:
    void OnCreate() override { events.push_back(label + ".create"); }
    void OnDestroy() override { events.push_back(label + ".destroy"); }
};

// The name is captured by value: the builder is stored in the build list and runs long after this
// call has returned.
SceneBuilder BuildWith(std::string rootName) {
    return [rootName](Scene& scene) {
        auto& root = scene.CreateRoot(rootName);
        root.AddComponent<Marker>().label = rootName;
    };
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        // The position in this list is the build index, so LoadScene(0) means Start, and 7 lies
        // outside it.
        scenes().SetBuildList({{"Start", BuildWith("startRoot")},
                               {"Menu", BuildWith("menuRoot")},
                               {"Loading", BuildWith("loadingRoot")}});
    }
    SceneManager& scenes() { return engine->Scenes(); }
    // The persistent scene is not among the counted ones, so its objects can live on without its
    // name turning up here.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < scenes().SceneCount(); ++i) names.push_back(scenes().SceneAt(i)->Name());
        return names;
    }
    TestEngine engine;
};

TEST_F(SceneManagerTest, SynchronousLoadCompletesInTheSameFrameWithFieldsInPlace) {
    ASSERT_TRUE(scenes().LoadScene(0));
    EXPECT_EQ(scenes().SceneCount(), 0u);
    engine.Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Start");
    EXPECT_EQ(events, (std::vector<std::string>{"startRoot.create"})) << "label was set before OnCreate";
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneButThePersistentOne) {
    scenes().LoadScene("Start");
    engine.Step();
    // Has no Marker, so it adds nothing to the events; its survival is checked through its scene
    // instead.
    SceneObject& keeper = scenes().ActiveScene()->CreateRoot("keeper");
    scenes().MarkPersistent(keeper);
    scenes().LoadScene("Loading", LoadMode::Additive);
    engine.Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Start", "Loading"}));
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Start") << "additive loads leave the active scene";

    scenes().LoadScene("Menu");
    engine.Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(keeper.GetScene()->Name(), SceneManager::PERSISTENT_SCENE_NAME);
    // The new scene is built only after the old ones are gone, and those go in reverse order of
    // loading: Loading first, then Start.
    EXPECT_EQ(events, (std::vector<std::string>{"startRoot.create", "loadingRoot.create", "loadingRoot.destroy",
                                                "startRoot.destroy", "menuRoot.create"}));
}

TEST_F(SceneManagerTest, AsynchronousLoadCompletesOnALaterFrameAndCanBeAwaited) {
    engine.Step();
    struct Waiter : Component {
        bool loaded = false;
    };
    auto& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
    // The load replaces the scene the waiter was made in. Left there, it would be destroyed along
    // with its task before it could see the load complete.
    scenes().MarkPersistent(waiter.Object());
    auto operation = scenes().LoadSceneAsync("Menu");
    ASSERT_TRUE(operation);
    // The operation is passed by value, so the coroutine frame holds a share of it for as long as
    // the task waits.
    auto task = [](Waiter& w, std::shared_ptr<SceneOperation> op) -> FrameTask {
        co_await op;
        w.loaded = true;
    };
    waiter.StartTask(task(waiter, operation));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(scenes().FindScene("Menu"), nullptr);
    engine.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetScene()->Name(), "Menu");
    EXPECT_FALSE(waiter.loaded) << "the task sees the completion on the next frame's task phase";
    engine.Step();
    EXPECT_TRUE(waiter.loaded);
}

TEST_F(SceneManagerTest, UnloadCallsItsCompletionAndRefusesTheLastScene) {
    scenes().LoadScene("Start");
    // Both requests are made before a step and are carried out in order, so the additive one finds
    // Start already loaded.
    scenes().LoadScene("Menu", LoadMode::Additive);
    engine.Step();
    int completed = 0;
    auto unload = scenes().UnloadSceneAsync("Menu");
    ASSERT_TRUE(unload);
    unload->OnCompleted([&] { ++completed; });
    // The second frame would show a completion that is called twice.
    engine.StepFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Start"}));
    // Refused at once with a null operation, because no other scene would be left.
    EXPECT_EQ(scenes().UnloadSceneAsync("Start"), nullptr);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "last loaded scene"));
}

TEST_F(SceneManagerTest, LoadingANameOutsideTheBuildLogsAndChangesNothing) {
    scenes().LoadScene("Start");
    engine.Step();
    EXPECT_FALSE(scenes().LoadScene("Nowhere"));
    EXPECT_EQ(scenes().LoadSceneAsync(7), nullptr);
    engine.StepFrames(2);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Start"}));
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "'Nowhere' couldn't be loaded"));
}

TEST_F(SceneManagerTest, CreatedScenesAndLookupsIncludeThePersistentScene) {
    Scene& reboot = scenes().CreateScene("RebootScene");
    // A scene made at run time has no place in the build list, which the index -1 expresses.
    EXPECT_EQ(reboot.BuildIndex(), -1);
    SceneObject& restart = reboot.CreateRoot("RESTART");
    // Moves the object out of the scene it was created in, yet the lookups below still find it,
    // parent before child.
    scenes().MarkPersistent(restart);
    restart.AddChild("hidden").SetActive(false);
    std::vector<std::string> names;
    for (SceneObject* object : scenes().AllObjects(Inactive::Include)) names.push_back(object->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"RESTART", "hidden"}));
    EXPECT_EQ(scenes().AllObjects(Inactive::Exclude).size(), 1u);
}

TEST_F(SceneManagerTest, DestroyedSceneObjectsReadAsEmptyAfterTheirSceneUnloads) {
    scenes().LoadScene("Start");
    engine.Step();
    // Holds a Ref because the object dies with its scene; a plain pointer could not be tested
    // afterwards.
    Ref<SceneObject> root(scenes().ActiveScene()->FindRoot("startRoot"));
    ASSERT_TRUE(root);
    scenes().LoadScene("Menu");
    engine.Step();
    EXPECT_FALSE(root);
}

}  // namespace
