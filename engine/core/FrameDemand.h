// What the frame just run asks of the frame loop: another frame at once (something is moving or
// the picture just changed), a frame by a moment of real time (a toast's hold ends), or nothing
// (the loop may sleep until input). Components ask during their steps; the engine clears the
// demand as each frame starts and adds what its tasks, services and scenes wait for at the end.
#pragma once

#include <optional>

namespace engine {

class FrameDemand {
public:
    // Something moves: the next frame should come at the frame rate.
    void NextFrame() { nextFrame = true; }
    // A frame is needed once real time since start-up reaches this.
    void WakeAt(double realtime);

    bool WantsNextFrame() const { return nextFrame; }
    std::optional<double> WakeTime() const { return wakeAt; }
    void Clear();

private:
    bool nextFrame = false;
    std::optional<double> wakeAt;
};

// When the frame loop must run the next frame: now (at the frame rate), at a real time, or only
// on input when neither is set.
struct FrameDue {
    bool now = false;
    std::optional<double> at;  // real time since start-up

    bool Idle() const { return !now && !at; }
};

}  // namespace engine
