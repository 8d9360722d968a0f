// How the frame loop waits between frames: the platform blocks until input arrives or a timeout
// passes (a window waits on its event queue), or simply for a while. Tests put a waiter of their
// own in its place that moves a fake wall clock.
#pragma once

#include <optional>

namespace engine {

class FrameWaiter {
public:
    virtual ~FrameWaiter() = default;
    // Blocks until input is waiting or, when given, the timeout in seconds has passed. True when
    // input is waiting.
    virtual bool WaitForInput(std::optional<double> timeoutSeconds) = 0;
    // Blocks for this long whatever arrives; input meanwhile waits in its queue.
    virtual void Sleep(double seconds) = 0;
};

}  // namespace engine
