/*
 * Drives a test engine frame by frame and compares the calls its components receive with the
 * expected order. Recorders append to one shared log, which the fixture empties before a test,
 * while their own counters tell how many frame and physics steps ran. Tests build objects, step
 * the engine, then read the log or the counters, sometimes clearing the log midway so that the
 * set-up calls drop out.
 */
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::TestEngine;

namespace {

std::vector<std::string> calls;

// Logs every lifecycle call, with its own name, in the order the engine makes them.
class Recorder : public Component {
public:
    // Read at the moment of each call, so a label set after AddComponent misses what is already
    // logged; outside a construction scope, create and enable appear under "r".
    std::string label = "r";
    int frames = 0;
    int physicsSteps = 0;

protected:
    void OnCreate() override { calls.push_back(label + ".create"); }
    void OnEnable() override { calls.push_back(label + ".enable"); }
    void OnFirstFrame() override { calls.push_back(label + ".first"); }
    void OnFrame() override {
        // Only the first frame is logged, which keeps the expected logs short; the counter goes
        // on, so later steps must be checked through it.
        if (frames++ == 0) calls.push_back(label + ".frame");
    }
    void OnPhysicsStep() override {
        if (physicsSteps++ == 0) calls.push_back(label + ".physics");
    }
    void OnDisable() override { calls.push_back(label + ".disable"); }
    void OnDestroy() override { calls.push_back(label + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    TestEngine engine{{0.02f, 1, ""}};
};

TEST_F(LifecycleTest, ObjectsBuiltInAConstructionScopeAreCreatedWithTheirFieldsSet) {
    {
        // Holds creation back until the closing brace, so the label set below is in place when
        // OnCreate logs "a.create".
        ConstructionScope scope(engine->Lifecycles());
        auto& recorder = engine.CreateObject("a").AddComponent<Recorder>();
        recorder.label = "a";
        EXPECT_TRUE(calls.empty()) << "nothing is created before the scope ends";
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable"}));
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable", "a.first", "a.physics", "a.frame"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeGetsItsFirstFrameOnTheNextFrame) {
    auto& object = engine.CreateObject("a");
    engine.Step();
    auto& recorder = object.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
    engine.Step();
    EXPECT_EQ(recorder.frames, 1);
    EXPECT_EQ(calls.at(2), "r.first");
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectIsCreatedOnlyWhenTheObjectIsActivated) {
    auto& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // even OnCreate.
    auto& child = parent.AddChild("child");
    auto& recorder = child.AddComponent<Recorder>();
    engine.StepFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(recorder.frames, 0);
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
    auto& parent = engine.CreateObject("parent");
    auto& child = parent.AddChild("child");
    auto& recorder = child.AddComponent<Recorder>();
    engine.Step();
    calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    engine.Step();
    // Taken before reactivation: 1 from the step before the parent was switched off, nothing from
    // the step just run.
    int framesWhileOff = recorder.frames;
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable", "r.enable"}));
    EXPECT_EQ(framesWhileOff, 1) << "no frame step runs while the parent is inactive";
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsFrameStepsOnly) {
    auto& recorder = engine.CreateObject("a").AddComponent<Recorder>();
    engine.Step();
    recorder.SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_EQ(recorder.frames, 1);
    EXPECT_EQ(calls.back(), "r.disable");
    recorder.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(recorder.frames, 2);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
    auto& parent = engine.CreateObject("parent");
    auto& child = parent.AddChild("child");
    auto& recorder = child.AddComponent<Recorder>();
    // Refs turn false once their target is destroyed, so they can be asked after the step, when
    // the plain references above no longer refer to live objects.
    Ref<SceneObject> parentRef(&parent);
    Ref<SceneObject> childRef(&child);
    Ref<Recorder> recorderRef(&recorder);
    engine.Step();
    calls.clear();

    Destroy(&parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(calls.empty());
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    auto& object = engine.CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>();
    Ref<Recorder> ref(&recorder);
    // Destroyed before its first frame: the step below logs neither first, physics nor frame, only
    // disable and destroy.
    Destroy(&recorder);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.Components().size(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeInFixedSteps) {
    auto& recorder = engine.CreateObject("a").AddComponent<Recorder>();
    engine.StepFrames(10);  // 10 frames of 0.02 s
    EXPECT_EQ(recorder.physicsSteps, 10);
    // At half speed 10 frames carry 0.1 s of game time, so 5 more steps make 15; at zero no
    // physics runs, yet frames still reach 30.
    engine->Time().SetTimeScale(0.5f);
    engine.StepFrames(10);
    EXPECT_EQ(recorder.physicsSteps, 15);
    engine->Time().SetTimeScale(0);
    engine.StepFrames(10);
    EXPECT_EQ(recorder.physicsSteps, 15);
    EXPECT_EQ(recorder.frames, 30);
}

TEST_F(LifecycleTest, ChildLookupsFollowChildOrderAndPaths) {
    auto& root = engine.CreateObject("Canvas");
    auto& first = root.AddChild("first");
    auto& second = root.AddChild("second");
    second.AddChild("deep").SetTag("Target");
    EXPECT_EQ(root.Child(0), &first);
    EXPECT_EQ(root.Child(1), &second);
    EXPECT_EQ(root.Child(2), nullptr);
    second.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &second);
    // The searched path starts below root, while Path() includes the root's own name.
    EXPECT_EQ(root.FindPath("second/deep")->Path(), "Canvas/second/deep");
    EXPECT_EQ(engine->Scenes().FindWithTag("Target")->Name(), "deep");
    second.SetActive(false);
    EXPECT_EQ(engine->Scenes().FindWithTag("Target"), nullptr) << "tag lookups skip inactive objects";
    EXPECT_EQ(engine->Scenes().AllObjects(Inactive::Include).size(), 4u);
}

TEST_F(LifecycleTest, GetComponentInChildrenSeesInactiveChildrenOnlyWhenAsked) {
    auto& root = engine.CreateObject("root");
    auto& hidden = root.AddChild("hidden");
    hidden.SetActive(false);
    auto& recorder = hidden.AddComponent<Recorder>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(Inactive::Include), &recorder);
    // The upward search starts at the object itself and finds its recorder here although the
    // object is inactive.
    EXPECT_EQ(hidden.GetComponentInParent<Recorder>(), &recorder);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto& off = engine.CreateObject("off");
    off.SetActive(false);
    auto& moving = engine.CreateObject("moving");
    moving.AddComponent<Recorder>();
    calls.clear();
    // The moved object stops being a root, so the count falls from 2 to 1; the null parent further
    // down makes it a root again.
    moving.SetParent(&off);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));
    EXPECT_EQ(engine.TestScene().RootCount(), 1u);
    moving.SetParent(nullptr);
    EXPECT_EQ(engine.TestScene().RootCount(), 2u);
    EXPECT_EQ(calls.back(), "r.enable");
}

}  // namespace

// A frame step that adds and destroys components while the lifecycle walks its kept lists.
class Spawner : public Component {
public:
    // Must be set before the first step, since each frame adds a child to it.
    SceneObject* parent = nullptr;
    // Holds one entry per frame in the order made; the pointers stay valid because the test
    // destroys none of these children.
    std::vector<Recorder*> made;
    // Null means nothing to destroy; cleared after use so that the object is destroyed once.
    Recorder* victim = nullptr;

protected:
    void OnFrame() override {
        Recorder& child = parent->AddChild("child").AddComponent<Recorder>();
        child.label = "child";
        made.push_back(&child);
        if (victim) {
            engine::Destroy(&victim->Object());
            victim = nullptr;
        }
    }
};

TEST_F(LifecycleTest, ComponentsMadeOrDestroyedDuringTheWalkKeepTheFrameOrderOverManyFrames) {
    auto& spawner = engine.CreateObject("spawner").AddComponent<Spawner>();
    spawner.parent = &spawner.Object();
    auto& later = engine.CreateObject("later").AddComponent<Recorder>();
    later.label = "later";
    engine.Step();
    ASSERT_EQ(spawner.made.size(), 1u);
    EXPECT_EQ(spawner.made[0]->frames, 0) << "made during the walk: no frame step in the frame it was made";
    // The one behind the spawner in the list is destroyed by it during the walk.
    spawner.victim = &later;
    engine.Step();
    // Destruction comes at the end of the step, after the frame calls, so its entry is last; the
    // reference must not be used from here on.
    EXPECT_EQ(calls.back(), "later.destroy");
    for (int i = 0; i < 50; ++i) engine.Step();
    ASSERT_EQ(spawner.made.size(), 52u);
    // Child i is made in step i + 1 of 52 and runs from the step after: child 0 has 51 frames,
    // child 51 has none.
    for (std::size_t i = 0; i < spawner.made.size(); ++i)
        EXPECT_EQ(spawner.made[i]->frames, static_cast<int>(spawner.made.size() - 1 - i)) << "child " << i;
}
