// The engine: owns the clock, the random source, the lifecycle, frame tasks, scenes, object
// templates and the application facilities, and runs one frame at a time.
//
// The order of one frame (Step):
//   1. clock     the frame's time is measured (or fixed) and the frame count goes up; the frame
//                audit takes the length of the frame before
//   2. input     the platform reads input once into this frame's state (FramePhases::input)
//   3. services  each FrameService is polled once (web requests complete here)
//   4. first     OnFirstFrame of components that have not had it; it comes before their first
//                physics step, so a component's set-up is in place when physics first sees it
//   5. physics   zero or more fixed 0.02 s steps of game time: OnPhysicsStep
//   6. frame     OnFrame of every active, enabled, started component
//   7. tasks     frame tasks whose wait is over resume
//   8. scenes    due scene loads and unloads complete, with their callbacks
//   9. draw      the platform draws the frame (FramePhases::draw)
//  10. end       tasks waiting for the end of the frame resume
//  11. destroy   objects and components destroyed during the frame are freed
// After a frame, NextFrameDue says when the next one is needed (FrameLoop sleeps until then).
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineParts.h"
#include "engine/core/FrameAudit.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/FrameService.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/WallClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore;
class Platform;

struct EngineOptions {
    std::optional<float> fixedDeltaTime;  // frame time of every frame; measured when empty
    std::uint64_t seed = 1;
    std::string dataPath;  // the default data folder when empty
    bool headless = false;
    // What the engine runs on (not owned; it must outlive the engine). Null: the native platform
    // (Platform::Of gives the one in use).
    Platform* platform = nullptr;
    // What measured frame times are read from; the process's steady clock when null. It must
    // outlive the engine.
    const WallClock* wallClock = nullptr;
};

// Hooks that the platform layer fills in: reading input and drawing.
struct FramePhases {
    std::function<void()> input;
    std::function<void()> draw;
};

class Engine {
public:
    static constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 8;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run: the one created last that still exists.
    static Engine& Current();
    static Engine* CurrentOrNull();

    void Step();
    // A frame that leaves the platform's input waiting for the next one. The frame loop runs it
    // when input wakes it from a sleep: the clock first catches up to the moment the input came,
    // so a response clock read when the input is handled holds all the time up to it, as it would
    // at a steady frame rate (a reading taken as input is handled leaves out its own frame's time).
    void StepCatchingUp();
    // Whether the frame under way is such a catch-up frame (the display then reads no events).
    bool CatchingUp() const { return catchingUp; }
    void StepFrames(int frames);
    // Steps frames until at least this much game time has passed; while the game is paused, real
    // time stands in for it.
    void StepSeconds(float seconds);

    Clock& Time() { return clock; }
    RandomSource& Random() { return random; }
    Lifecycle& Lifecycles() { return lifecycle; }
    TaskScheduler& Tasks() { return tasks; }
    SceneManager& Scenes() { return scenes; }
    ObjectTemplates& Templates() { return templates; }
    Application& App() { return application; }
    // The preference store: an in-memory one until the app installs the durable store.
    PreferenceStore& Prefs() { return *prefs; }
    void SetPrefs(std::unique_ptr<PreferenceStore> store);
    const EngineOptions& Options() const { return options; }
    // Every later frame takes this long (measured again when empty): tests vary it frame by frame.
    void SetFixedDeltaTime(std::optional<float> seconds) { options.fixedDeltaTime = seconds; }
    FramePhases& Phases() { return phases; }
    // The frame audit of experiment runs.
    FrameAudit& Audit() { return audit; }
    // What the folders and layers above the core keep for this engine alone: among them the
    // services made through the platform (WebClient::Of, AudioSystem::Of, QualitySettings::Of,
    // NetworkReachability::Of), which the core knows nothing of.
    EngineParts& Parts() { return parts; }
    // What components ask of the loop during this frame (cleared as each frame starts).
    FrameDemand& Demand() { return demand; }
    // After a frame: when the next frame is needed, from the demand, the tasks' waits, services
    // with work under way, scene operations and components waiting for their first frame.
    FrameDue NextFrameDue() const;
    const WallClock& Wall() const { return *wall; }
    // The wall-clock time at which the current frame started (when frame times are measured).
    std::optional<double> FrameStartWallTime() const { return lastFrameStart; }

    void AddService(FrameService& service);
    void RemoveService(FrameService& service);

private:
    // First, so that it goes last: the parts may hold handles of anything the engine holds.
    EngineParts parts;
    EngineOptions options;
    Clock clock;
    RandomSource random;
    Lifecycle lifecycle;
    TaskScheduler tasks{clock};
    SceneManager scenes{lifecycle, clock};
    ObjectTemplates templates{scenes, lifecycle};
    Application application;
    FramePhases phases;
    FrameAudit audit;
    FrameDemand demand;
    const WallClock* wall;
    std::unique_ptr<PreferenceStore> prefs;
    std::vector<FrameService*> services;
    Engine* previous;
    double physicsCarry = 0;
    bool catchingUp = false;
    std::optional<double> lastFrameStart;

    float NextFrameTime(double now);
    void RunPhysics();
};

}  // namespace engine
