// Test harness: an engine with a fixed frame time and a seed, stepped by hand, with every log line
// captured. Tests create objects in a scene of their own and step frames or seconds.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace engine::testing {

struct TestEngineOptions {
    float frameTime = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    // Empty: a fresh temporary folder, removed with the engine, so that no test writes into the
    // user's own data folder.
    std::string dataPath;
    // When set, frame times are measured on this clock (as in a window) instead of fixed.
    const WallClock* wallClock = nullptr;
};

class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& Get() { return *engine; }
    Engine* operator->() { return engine.get(); }
    LogCapture& Logs() { return *logs; }

    void Step() { engine->Step(); }
    // The frame time of the frames that follow.
    void SetFrameTime(float seconds) { engine->SetFixedDeltaTime(seconds); }
    void StepFrames(int frames) { engine->StepFrames(frames); }
    void StepSeconds(float seconds) { engine->StepSeconds(seconds); }

    // The scene that test objects go into ("Test", created on first use and made active).
    Scene& TestScene();
    // A new active root object in the test scene. Components added to it are created at once;
    // open a ConstructionScope first to set their fields before OnCreate.
    SceneObject& CreateObject(std::string name);

private:
    std::string ownDataPath;
    std::unique_ptr<LogCapture> logs;
    std::unique_ptr<Engine> engine;
};

}  // namespace engine::testing
