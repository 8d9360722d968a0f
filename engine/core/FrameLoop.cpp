#include "engine/core/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameWaiter.h"

#include <algorithm>

namespace engine {

void FrameLoop::Run() {
    while (!engine.App().QuitRequested()) RunPass();
}

void FrameLoop::RunPass() {
    if (frames > 0 && WaitForNextFrame()) {
        engine.StepCatchingUp();
        ++frames;
    }
    engine.Step();
    ++frames;
}

bool FrameLoop::RunPassIfDue() {
    if (frames > 0) {
        const FrameDue due = engine.NextFrameDue();
        const bool input = waiter.WaitForInput(0.0);
        const bool reached = due.at && engine.Wall().Now() >= WallTimeOf(*due.at);
        if (!due.now && !input && !reached) return false;
        if (input && !due.now && !reached) {
            ++idleWaits;
            engine.StepCatchingUp();
            ++frames;
        }
    }
    engine.Step();
    ++frames;
    return true;
}

std::optional<double> FrameLoop::SecondsUntilDue() const {
    const FrameDue due = engine.NextFrameDue();
    if (due.now) return 0.0;
    if (!due.at) return std::nullopt;
    return std::max(0.0, WallTimeOf(*due.at) - engine.Wall().Now());
}

double FrameLoop::WallTimeOf(double realtime) const {
    // Real time since start-up is the sum of measured frame times: the current frame began at
    // the clock's present reading.
    const double frameStart = engine.FrameStartWallTime().value_or(engine.Wall().Now());
    return frameStart + (realtime - engine.Time().RealtimeExact());
}

bool FrameLoop::WaitForNextFrame() {
    const WallClock& wall = engine.Wall();
    const FrameDue due = engine.NextFrameDue();
    // Frames never come faster than the target frame rate, also when input pours in: a driver
    // without vsync (a software renderer) would otherwise draw as fast as it can.
    const int rate = engine.App().TargetFrameRate();
    if (rate > 0) {
        const double paced = engine.FrameStartWallTime().value_or(wall.Now()) + 1.0 / rate;
        const double now = wall.Now();
        if (paced > now) waiter.Sleep(paced - now);
    }
    if (due.now) return false;
    // Input that came within the pace's frame is read at once, as at a steady frame rate.
    if (waiter.WaitForInput(0.0)) return false;
    ++idleWaits;
    const std::optional<double> deadline = due.at ? std::optional<double>(WallTimeOf(*due.at)) : std::nullopt;
    for (;;) {
        const double now = wall.Now();
        if (deadline && now >= *deadline) return false;
        const bool input = waiter.WaitForInput(deadline ? std::optional<double>(*deadline - now) : std::nullopt);
        if (input) return true;
        // A wait without a deadline that ends without input failed: run a frame rather than spin.
        if (!deadline) return false;
    }
}

}  // namespace engine
