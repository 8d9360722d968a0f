// The app's frame loop: runs a frame whenever one is due and sleeps in between. While something
// moves (the engine's FrameDue says now) frames come at the target frame rate; when nothing is
// due it waits for the next input or the next due time (a wait ending, a toast's hold running
// out), so an idle screen costs nothing. Frame times stay the real time between frames, so game
// time, waits and frame tasks behave as they do at a steady frame rate; input that ends a sleep is
// read in a frame of its own right after a catch-up frame (Engine::StepCatchingUp), so that the
// long frame of the sleep is counted before the input is handled.
//
//     engine::FrameLoop loop(engine, display);   // the display waits on the window's events
//     loop.Run();                                // until the app is asked to quit
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Engine;
class FrameWaiter;

class FrameLoop {
public:
    FrameLoop(Engine& engine, FrameWaiter& waiter) : engine(engine), waiter(waiter) {}

    // Runs passes until the app is asked to quit.
    void Run();
    // Waits until the next frame is due (not before the first frame), then runs it.
    void RunPass();
    // For frames that something else paces (a browser page's animation frames): runs the frame
    // that RunPass would run after its wait when one is due now, its due time has come or input
    // is waiting, and nothing otherwise. Input after a frame that asked for none is read after a
    // frame that counts the time up to it, as after RunPass's sleep. Returns whether a frame ran.
    bool RunPassIfDue();
    // After a frame, how long until the next is due: 0 at once, the seconds until a due time, or
    // none when only input can make one due. The pacer may sleep that long.
    std::optional<double> SecondsUntilDue() const;

    // Frames run so far.
    std::uint64_t Frames() const { return frames; }
    // Waits that ended on input or a due time rather than on the frame rate's pace.
    std::uint64_t IdleWaits() const { return idleWaits; }

private:
    Engine& engine;
    FrameWaiter& waiter;
    std::uint64_t frames = 0;
    std::uint64_t idleWaits = 0;

    // True when a sleep ended because input arrived.
    bool WaitForNextFrame();
    // The wall-clock time at which a real time since start-up is reached.
    double WallTimeOf(double realtime) const;
};

}  // namespace engine
