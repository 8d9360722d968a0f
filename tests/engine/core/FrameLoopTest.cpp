// The frame loop on a fake wall clock: an idle screen sleeps until input or the next due time,
// something that moves gets frames at the frame rate, and waits, tasks and game time come out as
// they would at a steady 60 frames a second.
#include "tests/engine/render/HeadlessScene.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/FrameWaiter.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "engine/ui/TweenPlayer.h"

#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

class FakeWall : public WallClock {
public:
    double now = 1000;
    double Now() const override { return now; }
};

// Moves the fake clock instead of blocking, delivers scripted input at its time, and asks the app
// to quit once the test's span of time is over.
class ScriptedWaiter : public FrameWaiter {
public:
    ScriptedWaiter(FakeWall& wall, Engine& engine, double span)
        : wall(wall), engine(engine), start(wall.now), end(wall.now + span) {}

    // Runs `deliver` (which queues input) at this many seconds after the start.
    void At(double seconds, std::function<void()> deliver) { events.push_back({start + seconds, std::move(deliver)}); }

    bool WaitForInput(std::optional<double> timeout) override {
        ++waits;
        if (!timeout) unlimitedWaits++;
        if (std::exchange(inputWaiting, false)) return true;
        const double limit = timeout ? wall.now + *timeout : std::numeric_limits<double>::infinity();
        if (!events.empty() && events.front().first <= std::min(limit, end)) {
            wall.now = std::max(wall.now, events.front().first);
            Deliver();
            return true;
        }
        if (limit >= end) {
            wall.now = end;
            engine.App().Quit();
            return true;
        }
        wall.now = limit;
        return false;
    }

    void Sleep(double seconds) override {
        wall.now += seconds;
        if (wall.now >= end) engine.App().Quit();
        while (!events.empty() && events.front().first <= wall.now) {
            Deliver();
            inputWaiting = true;
        }
    }

    int waits = 0;
    int unlimitedWaits = 0;

private:
    FakeWall& wall;
    Engine& engine;
    double start;
    double end;
    bool inputWaiting = false;
    std::deque<std::pair<double, std::function<void()>>> events;

    void Deliver() {
        auto deliver = std::move(events.front().second);
        events.pop_front();
        deliver();
    }
};

class TaskHost : public Component {};

TestEngineOptions OnWall(const WallClock& wall) {
    TestEngineOptions options;
    options.wallClock = &wall;
    return options;
}

struct LoopScreen {
    FakeWall wall;
    HeadlessScene scene{640, 360, OnWall(wall)};
    SceneObject* canvas = nullptr;
    SceneObject* box = nullptr;

    LoopScreen() {
        scene.engine->App().SetTargetFrameRate(60);
        canvas = &scene.CreateCanvas("Canvas");
        box = &HeadlessScene::Place(*canvas, "box", 200, 150, 120, 80);
        box->AddComponent<Image>().SetColor(Color{0.2f, 0.4f, 0.8f, 1});
    }

    Engine& Get() { return scene.engine.Get(); }
    double Seconds() const { return wall.now - 1000; }

    // Runs the loop for this span of fake time; returns the frames it ran.
    std::uint64_t Run(ScriptedWaiter& waiter) {
        FrameLoop loop(Get(), waiter);
        loop.Run();
        return loop.Frames();
    }
};

TEST(FrameLoop, AnIdleScreenSleepsUntilInputAfterDrawingOnce) {
    LoopScreen screen;
    ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
    const std::uint64_t frames = screen.Run(waiter);
    // The first frame draws; the one after it finds the picture unchanged; then one wait for input,
    // and the frame after the quit.
    EXPECT_LE(frames, 4u);
    EXPECT_EQ(waiter.unlimitedWaits, 1);
    EXPECT_EQ(screen.scene.display->FramesDrawn(), 1u);
}

TEST(FrameLoop, ATapWakesTheLoopAtOnceAndItsFrameHandlesIt) {
    LoopScreen screen;
    Button& button = screen.box->AddComponent<Button>();
    double clickedAt = -1;
    button.onClick.Subscribe([&] { clickedAt = screen.Get().Time().RealtimeExact(); });
    ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
    const Vec2 at = HeadlessScene::CentreOf(*screen.box);
    InputState& input = screen.scene.display->Input();
    waiter.At(3.5, [&] {
        input.QueuePointerDown(at);
        input.QueuePointerUp(at);
    });
    const std::uint64_t frames = screen.Run(waiter);
    EXPECT_NEAR(clickedAt, 3.5, 1e-6);
    // Press and release come in one frame; the tint back to normal is drawn in the next.
    EXPECT_LE(frames, 8u);
}

// A response clock as the experiments keep one: the frame's game time summed in every frame step,
// read when the answer is handled (before this frame's own step adds its time).
class SummedClock : public Component {
public:
    double seconds = 0;

protected:
    void OnFrame() override { seconds += Engine::Current().Time().DeltaTime(); }
};

TEST(FrameLoop, AnAnswerAfterASleepIsTimedWithAllTheTimeUpToIt) {
    LoopScreen screen;
    SummedClock& clock = screen.box->AddComponent<SummedClock>();
    Button& button = screen.box->AddComponent<Button>();
    std::vector<double> readings;
    button.onClick.Subscribe([&] { readings.push_back(clock.seconds); });
    ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
    const Vec2 at = HeadlessScene::CentreOf(*screen.box);
    InputState& input = screen.scene.display->Input();
    for (double when : {1.25, 2.05, 4.8}) {
        waiter.At(when, [&] {
            input.QueuePointerDown(at);
            input.QueuePointerUp(at);
        });
    }
    screen.Run(waiter);
    ASSERT_EQ(readings.size(), 3u);
    // The clock holds the time up to each tap, not up to the frame before the sleep.
    EXPECT_NEAR(readings[1] - readings[0], 0.80, 1e-5);
    EXPECT_NEAR(readings[2] - readings[1], 2.75, 1e-5);
}

TEST(FrameLoop, WaitsResumeAtTheFrameTheirTimeIsReachedWithGameTimeFollowingRealTime) {
    LoopScreen screen;
    TaskHost& host = screen.box->AddComponent<TaskHost>();
    std::vector<double> gameTimes;
    std::vector<double> realTimes;
    auto waits = [&]() -> FrameTask {
        co_await Wait{2.0f};
        gameTimes.push_back(Engine::Current().Time().TimeExact());
        Engine::Current().Time().SetTimeScale(0);
        co_await WaitRealtime{1.5f};  // game time stands still meanwhile
        realTimes.push_back(Engine::Current().Time().RealtimeExact());
        gameTimes.push_back(Engine::Current().Time().TimeExact());
        Engine::Current().Time().SetTimeScale(0.5f);
        co_await Wait{1.0f};  // two real seconds at half speed
        gameTimes.push_back(Engine::Current().Time().TimeExact());
        realTimes.push_back(Engine::Current().Time().RealtimeExact());
    };
    host.StartTask(waits());
    ScriptedWaiter waiter(screen.wall, screen.Get(), 20.0);
    const std::uint64_t frames = screen.Run(waiter);

    ASSERT_EQ(gameTimes.size(), 3u);
    ASSERT_EQ(realTimes.size(), 2u);
    EXPECT_NEAR(gameTimes[0], 2.0, 1e-5);
    EXPECT_NEAR(realTimes[0], 3.5, 1e-5);
    EXPECT_NEAR(gameTimes[1], 2.0, 1e-5);
    EXPECT_NEAR(realTimes[1], 5.5, 1e-5);
    EXPECT_NEAR(gameTimes[2], 3.0, 1e-5);
    // Not 60 frames a second for twenty seconds: a few frames for each wait.
    EXPECT_LE(frames, 12u);
}

TEST(FrameLoop, AGameTimeWaitDoesNotWakeTheLoopWhileTimeStandsStill) {
    LoopScreen screen;
    TaskHost& host = screen.box->AddComponent<TaskHost>();
    bool resumed = false;
    screen.Get().Time().SetTimeScale(0);
    auto wait = [&]() -> FrameTask {
        co_await Wait{1.0f};
        resumed = true;
    };
    host.StartTask(wait());
    ScriptedWaiter waiter(screen.wall, screen.Get(), 30.0);
    const std::uint64_t frames = screen.Run(waiter);
    EXPECT_FALSE(resumed);
    EXPECT_LE(frames, 4u);
}

TEST(FrameLoop, AMovingTweenGetsFramesAtTheFrameRateAndTheLoopSleepsAfterIt) {
    LoopScreen screen;
    Image& image = *screen.box->GetComponent<Image>();
    TweenPlayer::On(*screen.box).Play(Tween::Alpha(image, 0, 1, 1.0f));
    ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
    const std::uint64_t frames = screen.Run(waiter);
    EXPECT_GE(frames, 59u);
    EXPECT_LE(frames, 66u);
    EXPECT_EQ(waiter.unlimitedWaits, 1);
}

TEST(FrameLoop, ATweenThatShowsNothingYetStillGetsItsFrames) {
    LoopScreen screen;
    float reached = 0;
    TweenPlayer::On(*screen.box).Play(Tween::Custom(0.5f, [&](float t) { reached = t; }).After(1.0f));
    ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
    const std::uint64_t frames = screen.Run(waiter);
    EXPECT_FLOAT_EQ(reached, 1.0f);
    EXPECT_GE(frames, 89u);
    EXPECT_LE(frames, 95u);
}

TEST(FrameLoop, ARealTimeTweenBehindAPauseStillMovesAndAGameTimeOneWaits) {
    for (TimeMode mode : {TimeMode::Real, TimeMode::Game}) {
        LoopScreen screen;
        screen.Get().Time().SetTimeScale(0);
        Image& image = *screen.box->GetComponent<Image>();
        TweenPlayer::On(*screen.box).Play(Tween::Alpha(image, 0, 1, 0.5f).Using(mode));
        ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
        const std::uint64_t frames = screen.Run(waiter);
        if (mode == TimeMode::Real) {
            EXPECT_GE(frames, 29u);
            EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
        } else {
            EXPECT_LE(frames, 4u);
        }
    }
}

TEST(FrameLoop, AToastFadesAtTheFrameRateAndSleepsThroughItsHold) {
    LoopScreen screen;
    Toast::Show("Saved", 3.0f);
    ScriptedWaiter waiter(screen.wall, screen.Get(), 10.0);
    struct GoneWatch : Component {
        double goneAt = -1;
        void OnFrame() override {
            if (goneAt < 0 && Toast::Instance()->CurrentMessage().empty())
                goneAt = Engine::Current().Time().RealtimeExact();
        }
    };
    GoneWatch& watch = screen.box->AddComponent<GoneWatch>();
    const std::uint64_t frames = screen.Run(waiter);
    ASSERT_GE(watch.goneAt, 0);
    EXPECT_NEAR(watch.goneAt, 3.0, 0.02);
    // Two fades of 0.15 s at 60 a second, not three seconds of frames.
    EXPECT_GE(frames, 18u);
    EXPECT_LE(frames, 30u);
    EXPECT_NEAR(screen.Seconds(), 10.0, 1e-9);
}

TEST(FrameLoop, InputPouringInNeverRunsFramesFasterThanTheFrameRate) {
    LoopScreen screen;
    ScriptedWaiter waiter(screen.wall, screen.Get(), 2.0);
    InputState& input = screen.scene.display->Input();
    for (int i = 0; i < 1000; ++i)
        waiter.At(0.5 + i * 0.001, [&input, i] { input.QueuePointerMove({10.0f + i % 300, 10}, PointerKind::Mouse); });
    const std::uint64_t frames = screen.Run(waiter);
    // A second of mouse motion: at most one frame each 1/60 s.
    EXPECT_LE(frames, 66u);
    EXPECT_GE(frames, 55u);
}

// Animation frames of a page, 60 a second on the fake clock: each pass runs RunPassIfDue, and
// input queued for a pass is "waiting" to it until a frame has taken it.
struct PagePasses : FrameWaiter {
    LoopScreen& screen;
    FrameLoop loop;
    std::deque<std::pair<double, std::function<void()>>> events;
    bool inputWaiting = false;

    explicit PagePasses(LoopScreen& screen) : screen(screen), loop(screen.Get(), *this) {}
    bool WaitForInput(std::optional<double>) override { return inputWaiting; }
    void Sleep(double) override {}

    void At(double seconds, std::function<void()> deliver) { events.push_back({1000 + seconds, std::move(deliver)}); }
    // The passes of this many seconds; returns the frames the engine ran in them.
    std::uint64_t Run(double seconds) {
        const std::uint64_t before = loop.Frames();
        for (int pass = 0; pass < static_cast<int>(seconds * 60); ++pass) {
            screen.wall.now += 1.0 / 60;
            while (!events.empty() && events.front().first <= screen.wall.now) {
                events.front().second();
                events.pop_front();
                inputWaiting = true;
            }
            if (loop.RunPassIfDue()) inputWaiting = false;
        }
        return loop.Frames() - before;
    }
};

TEST(FrameLoop, APageThatNothingMovesOnRunsNoFramesWhateverItsAnimationFrames) {
    LoopScreen screen;
    PagePasses page(screen);
    EXPECT_LE(page.Run(10.0), 3u) << "600 animation frames, a few engine frames";
    EXPECT_EQ(screen.scene.display->FramesDrawn(), 1u);
}

TEST(FrameLoop, APageRunsTheFramesThatInputWaitsAndMovementAskForAndTimesAnswersAsTheDesktopDoes) {
    LoopScreen screen;
    SummedClock& clock = screen.box->AddComponent<SummedClock>();
    Button& button = screen.box->AddComponent<Button>();
    std::vector<double> readings;
    Image& image = *screen.box->GetComponent<Image>();
    // The second tap starts a fade of a second.
    button.onClick.Subscribe([&] {
        readings.push_back(clock.seconds);
        if (readings.size() == 2) TweenPlayer::On(*screen.box).Play(Tween::Alpha(image, 0, 1, 1.0f));
    });
    TaskHost& host = screen.box->AddComponent<TaskHost>();
    double resumedAt = -1;
    auto wait = [&]() -> FrameTask {
        co_await WaitRealtime{2.0f};
        resumedAt = Engine::Current().Time().RealtimeExact();
    };
    host.StartTask(wait());
    PagePasses page(screen);
    const Vec2 at = HeadlessScene::CentreOf(*screen.box);
    InputState& input = screen.scene.display->Input();
    for (double when : {1.25, 4.8}) {
        page.At(when, [&] {
            input.QueuePointerDown(at);
            input.QueuePointerUp(at);
        });
    }
    const std::uint64_t frames = page.Run(10.0);
    ASSERT_EQ(readings.size(), 2u);
    // Each tap in the pass it came in, with all the idle time before it counted.
    EXPECT_NEAR(readings[1] - readings[0], 3.55, 1.0 / 60 + 1e-5);
    EXPECT_NEAR(resumedAt, 2.0, 1.0 / 60 + 1e-5) << "a wait resumes at the pass its time is reached";
    // A second of fading at the frame rate, a few frames for the taps and the wait, none else.
    EXPECT_GE(frames, 59u);
    EXPECT_LE(frames, 80u);
}

}  // namespace
}  // namespace engine::testing
