/*
 * Starts coroutine tasks on a component, steps a test engine by hand and checks on which frame a
 * task resumes from its wait and what makes it end. The task functions write to variables of the
 * test by reference, so a test reads progress from outside between steps. Trace gives the frame
 * numbers of the resumptions, while Counted shows whether a stopped task's coroutine frame was
 * really destroyed and not merely left suspended.
 */
#include "engine/core/FrameTask.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace engine;
using engine::testing::TestEngine;

namespace {

// Adds nothing to Component: the tests only need a concrete owner to start, query and stop tasks
// on.
class Host : public Component {};

// Counts live coroutine frames through a local that every task holds.
struct Counted {
    // Shared by the whole process, so a task left alive by one test would spoil the exact counts
    // in the next.
    static inline int alive = 0;
    Counted() { ++alive; }
    // Counts copies as well, since the destructor takes one off for a copy too.
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

// Records the frame count at which each step of a task ran.
struct Trace {
    std::vector<std::int64_t> frames;
    // Asks the current engine, so in the table of waits below the frames are those of the engine
    // made for the case, not the fixture's.
    void Mark() { frames.push_back(Engine::Current().Time().FrameCount()); }
};


class FrameTaskTest : public ::testing::Test {
protected:
    TestEngine engine{{0.1f, 1, ""}};  // 10 frames a second keeps frame arithmetic readable
    // Must stay below the engine: members are initialised in declaration order and this one is
    // made from it.
    Host& host = engine.CreateObject("host").AddComponent<Host>();
};

// The first mark is the start and the second the resumption; a trace with one entry means the wait
// has not ended.
FrameTask WaitGame(Trace& trace, float seconds) {
    trace.Mark();
    co_await Wait{seconds};
    trace.Mark();
}

FrameTask WaitReal(Trace& trace, float seconds) {
    trace.Mark();
    co_await WaitRealtime{seconds};
    trace.Mark();
}

FrameTask WaitNext(Trace& trace) {
    trace.Mark();
    co_await NextFrame{};
    trace.Mark();
    co_await NextFrame{};
    trace.Mark();
}

TEST_F(FrameTaskTest, TaskRunsAtOnceUpToItsFirstWait) {
    Trace trace;
    host.StartTask(WaitNext(trace));
    EXPECT_EQ(trace.frames, (std::vector<std::int64_t>{0}));
    engine.Step();
    engine.Step();
    EXPECT_EQ(trace.frames, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(FrameTaskTest, WaitsUnderTimeScaleOneAndZero) {
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        std::int64_t resumedAt;  // -1: not within 20 frames
    };
    // At 0.1 s a frame, a wait of 0.5 s takes 5 frames. Scale 0.5 adds only 0.05 s of game time a
    // frame, which makes 10, and scale 0 adds none, so the game wait stays open while the real
    // time one still ends at 5.
    const Case cases[] = {
        {"game time, scale 1", 1.0f, false, 5},
        {"game time, scale 0", 0.0f, false, -1},
        {"real time, scale 1", 1.0f, true, 5},
        {"real time, scale 0", 0.0f, true, 5},
        {"game time, scale 0.5", 0.5f, false, 10},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case starts the frame count at 0 and keeps one case's time scale
        // out of the next.
        TestEngine local{{0.1f, 1, ""}};
        Host& owner = local.CreateObject("host").AddComponent<Host>();
        local->Time().SetTimeScale(c.timeScale);
        Trace trace;
        owner.StartTask(c.realtime ? WaitReal(trace, 0.5f) : WaitGame(trace, 0.5f));
        local.StepFrames(20);
        std::int64_t resumed = trace.frames.size() > 1 ? trace.frames[1] : -1;
        EXPECT_EQ(resumed, c.resumedAt) << c.name;
    }
}

TEST_F(FrameTaskTest, EndOfFrameResumesInTheSameFrameAfterTheFrameSteps) {
    struct Probe : Component {
        int frameSteps = 0;
        void OnFrame() override { ++frameSteps; }
    };
    auto& probe = engine.CreateObject("probe").AddComponent<Probe>();
    std::vector<int> seen;
    auto task = [](Probe& p, std::vector<int>& out) -> FrameTask {
        co_await EndOfFrame{};
        out.push_back(p.frameSteps);
        co_await EndOfFrame{};
        out.push_back(p.frameSteps);
    };
    host.StartTask(task(probe, seen));
    // The probe's own step has run by the time the task resumes, hence 1 and not 0. The second
    // wait holds until the end of the following frame instead of passing at once in this one.
    engine.Step();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    engine.Step();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(FrameTaskTest, UntilIsTestedOncePerFrame) {
    int tested = 0;
    bool open = false;
    bool passed = false;
    // The closure needs a name: a coroutine reaches its captures through the lambda object, which
    // has to outlive the suspended task. A temporary would leave the references dangling after the
    // first wait.
    auto task = [&]() -> FrameTask {
        co_await Until{[&] {
            ++tested;
            return open;
        }};
        passed = true;
    };
    host.StartTask(task());
    engine.StepFrames(3);
    EXPECT_FALSE(passed);
    EXPECT_EQ(tested, 4) << "once when awaited, then once in each of three frames";
    open = true;
    engine.Step();
    EXPECT_TRUE(passed);
}

// Captures too large to sit inside the function object: it keeps them on the heap, which a second
// destruction of the awaiter's function (GCC 12, aggregate awaiters) would free twice.
FrameTask WaitForLargeCondition(const double& a, const double& b, const bool& open, int& tested) {
    // Captured by value beside four references, which makes about 40 bytes on a 64-bit platform.
    // As 1 + 2 is below 10, the outcome depends on the open flag alone.
    const double limit = 10;
    co_await Until{[&a, &b, &open, &tested, limit] {
        ++tested;
        return open && a + b < limit;
    }};
}

TEST_F(FrameTaskTest, AConditionWithLargeCapturesIsFreedOnceWhenItsTaskEnds) {
    const double a = 1, b = 2;
    bool open = false;
    int tested = 0;
    TaskHandle handle = host.StartTask(WaitForLargeCondition(a, b, open, tested));
    engine.Step();
    EXPECT_TRUE(host.IsTaskRunning(handle));
    open = true;
    engine.StepFrames(2);
    EXPECT_FALSE(host.IsTaskRunning(handle));
    // One test at the start, one in the first step and one that finds the flag set; the last frame
    // tests nothing because the task has ended.
    EXPECT_EQ(tested, 3);
}

// A plain flag with no way to notify anyone, so a task waiting on it learns of the change only by
// asking IsDone again.
struct Operation {
    bool done = false;
    bool IsDone() const { return done; }
};

TEST_F(FrameTaskTest, AwaitsASharedOperationAndANestedTask) {
    auto operation = std::make_shared<Operation>();
    std::vector<std::string> steps;
    auto inner = [&]() -> FrameTask {
        steps.push_back("inner start");
        co_await operation;
        steps.push_back("inner done");
    };
    auto outer = [&]() -> FrameTask {
        co_await inner();
        steps.push_back("outer resumed");
    };
    host.StartTask(outer());
    engine.StepFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start"}));
    operation->done = true;
    // One step carries both: the inner task finishes and the outer one goes on in the same frame,
    // without a frame lost between them.
    engine.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start", "inner done", "outer resumed"}));
}

// The loop has no exit, so the local is destroyed only when the coroutine frame itself is. The
// count of ticks is one for the start plus one for each resumption.
FrameTask Forever(int& ticks) {
    Counted counted;
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(FrameTaskTest, TaskStopsWhenItsObjectIsDestroyedOrDeactivatedAndFreesItsFrame) {
    int ticksA = 0;
    int ticksB = 0;
    Host& other = engine.CreateObject("other").AddComponent<Host>();
    host.StartTask(Forever(ticksA));
    other.StartTask(Forever(ticksB));
    EXPECT_EQ(Counted::alive, 2);

    other.Object().SetActive(false);
    EXPECT_EQ(Counted::alive, 1) << "deactivating stops the task at once";
    Destroy(&host.Object());
    engine.Step();
    EXPECT_EQ(Counted::alive, 0);
    // Read after the step that carries out the destruction, so the check holds whether or not the
    // task ticked once more in that frame.
    int frozenA = ticksA;
    engine.StepFrames(3);
    EXPECT_EQ(ticksA, frozenA);
    EXPECT_EQ(ticksB, 1);
}

TEST_F(FrameTaskTest, StoppingOneTaskLeavesTheOthersRunning) {
    int a = 0;
    int b = 0;
    TaskHandle first = host.StartTask(Forever(a));
    TaskHandle second = host.StartTask(Forever(b));
    host.StopTask(first);
    EXPECT_FALSE(host.IsTaskRunning(first));
    EXPECT_TRUE(host.IsTaskRunning(second));
    engine.StepFrames(3);
    // The stopped task has only its starting tick; the other has that one and three more from the
    // three frames.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
}

TEST_F(FrameTaskTest, ATaskThatDeactivatesItsOwnObjectEndsCleanly) {
    bool after = false;
    auto task = [&]() -> FrameTask {
        Counted counted;
        co_await NextFrame{};
        // Destroying a coroutine while it executes is undefined behaviour, so stopping the
        // object's tasks from inside one of them has to spare the running one until its next wait.
        host.Object().SetActive(false);
        after = true;  // still runs: the frame is freed once the task suspends
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its object was deactivated";
    };
    host.StartTask(task());
    engine.StepFrames(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(FrameTaskTest, AnExceptionEndsTheTaskWithAnErrorLine) {
    auto task = []() -> FrameTask {
        // The wait moves the throw out of StartTask and into a frame of the engine, which has to
        // catch it, log its text and drop the task.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host.StartTask(task());
    engine.StepFrames(2);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(engine->Tasks().RunningCount(), 0u);
}

}  // namespace
