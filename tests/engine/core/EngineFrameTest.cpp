/*
 * Steps an engine by hand to check what one frame does with tasks, input, components and drawing.
 * Each test starts a coroutine on a component, lets Step carry it on, and then reads what it wrote
 * into the test's locals.
 */
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/web/WebClient.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;
using engine::testing::TestEngine;

namespace {
class Host : public Component {};
}  // namespace

TEST(EngineFrame, AWebRequestAwaitedInATaskCompletesThroughTheFrameLoop) {
    support::LocalHttpServer server;
    server.Post("/game-data", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"ok\":true}", "application/json");
    });
    server.Start();

    TestEngine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    std::string answer;
    std::int64_t resumedAt = 0;
    // The lambda is kept in a local because a coroutine reaches its captures through the closure
    // object, which must outlive the last resume.
    auto post = [&]() -> FrameTask {
        auto request =
            WebClient::Of(Engine::Current())
                .Post(server.Url("/game-data"), "{\"a\":1}", {{"Content-Type", "application/json"}});
        co_await request;
        answer = request->ResponseText();
        resumedAt = Engine::Current().Time().FrameCount();
    };
    host.StartTask(post());
    // Ends with the first step that leaves answer filled; otherwise 500 pauses of 2 ms give the
    // request at least a second of real time.
    for (int i = 0; i < 500 && answer.empty(); ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answer, "{\"ok\":true}");
    EXPECT_GT(resumedAt, 0);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "{\"a\":1}");
}

TEST(EngineFrame, InputDrawAndEndOfFrameRunInTheirOrder) {
    TestEngine engine;
    std::vector<std::string> order;
    struct Probe : Component {
        std::vector<std::string>* order = nullptr;
        void OnFirstFrame() override { order->push_back("first"); }
        void OnFrame() override { order->push_back("frame"); }
    };
    engine->Phases().input = [&] { order.push_back("input"); };
    engine->Phases().draw = [&] { order.push_back("draw"); };
    auto& probe = engine.CreateObject("probe").AddComponent<Probe>();
    // Must be set before the first Step, because OnFirstFrame already writes through it.
    probe.order = &order;
    auto task = [&]() -> FrameTask {
        co_await NextFrame{};
        order.push_back("task");
        co_await EndOfFrame{};
        order.push_back("end");
    };
    probe.StartTask(task());
    // One Step covers the whole order: the NextFrame wait ends after this frame's OnFrame, and the
    // EndOfFrame wait ends after its draw.
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "first", "frame", "task", "draw", "end"}));
}
