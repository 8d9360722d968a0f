#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/PhysicsSteps.h"
#include "engine/store/MemoryPreferenceStore.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Top of a stack of engines linked through their previous pointers.
Engine* current = nullptr;
}

Engine::Engine(EngineOptions opts)
    : options(std::move(opts)),
      random(options.seed),
      wall(options.wallClock ? options.wallClock : &WallClock::Steady()),
      previous(current) {
    current = this;
    prefs = std::make_unique<MemoryPreferenceStore>();
    if (!options.dataPath.empty()) application.SetPersistentDataPath(options.dataPath);
}

Engine::~Engine() {
    scenes.UnloadEverything();
    lifecycle.FlushDestroyed();
    tasks.StopEverything();
    // The services above the core go with the parts, after everything else: none is polled again.
    services.clear();
    if (current == this) current = previous;
}

Engine& Engine::Current() {
    assert(current && "No engine exists. Create an engine::Engine before using scene objects.");
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return current;
}

void Engine::AddService(FrameService& service) {
    // Services are not owned, so they must be removed before they die. Adding one twice has no
    // effect, which keeps it to one poll per frame.
    if (std::find(services.begin(), services.end(), &service) == services.end()) services.push_back(&service);
}

void Engine::RemoveService(FrameService& service) {
    std::erase(services, &service);
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> store) {
    // A null store is ignored, since Prefs dereferences the pointer without a check.
    if (store) prefs = std::move(store);
}

float Engine::NextFrameTime(double now) {
    if (options.fixedDeltaTime) return *options.fixedDeltaTime;
    // The first frame's time must not include the time taken to start up.
    const double seconds = lastFrameStart ? now - *lastFrameStart : 0.0;
    lastFrameStart = now;
    return static_cast<float>(seconds);
}

void Engine::RunPhysics() {
    PhysicsStepSplit split = SplitIntoPhysicsSteps(physicsCarry, clock.DeltaTime(), Clock::PHYSICS_STEP,
                                                   MAX_PHYSICS_STEPS_PER_FRAME);
    physicsCarry = split.carry;
    clock.SetInPhysicsStep(true);
    for (int i = 0; i < split.steps; ++i) lifecycle.RunPhysicsSteps();
    clock.SetInPhysicsStep(false);
}

FrameDue Engine::NextFrameDue() const {
    FrameDue due;
    due.now = demand.WantsNextFrame() || scenes.HasPendingOperations() || lifecycle.HasFirstFramesWaiting();
    for (const FrameService* service : services) due.now = due.now || service->Busy();
    due.at = demand.WakeTime();
    tasks.AddDue(due);
    return due;
}

void Engine::Step() {
    // Whether the frame before asked for this one at once: only such frames say anything of pacing.
    const bool previousPaced = audit.Recording() && NextFrameDue().now;
    demand.Clear();
    const double now = wall->Now();
    clock.Advance(NextFrameTime(now));
    audit.SetNominalFrameRate(application.TargetFrameRate());
    audit.FrameStarted(now, clock.UnscaledDeltaTime(), previousPaced);
    if (phases.input) phases.input();
    for (FrameService* service : std::vector<FrameService*>(services)) service->Poll();
    lifecycle.RunFirstFrameSteps();
    RunPhysics();
    lifecycle.RunFrameSteps();
    tasks.ResumeFrameTasks();
    scenes.CompleteDueOperations();
    if (phases.draw) phases.draw();
    tasks.ResumeEndOfFrameTasks();
    lifecycle.FlushDestroyed();
}

void Engine::StepCatchingUp() {
    catchingUp = true;
    Step();
    catchingUp = false;
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(float seconds) {
    const double until = clock.TimeExact() + seconds - 1e-6;
    // A frame without game time (the game paused) counts its real time instead, so that a paused
    // clock ends the wait too; bounded for a clock that does not move at all.
    double stillTime = 0;
    for (int guard = 0; clock.TimeExact() + stillTime < until && guard < 10'000'000; ++guard) {
        Step();
        if (clock.DeltaTime() == 0) stillTime += clock.UnscaledDeltaTime();
    }
}

}  // namespace engine
