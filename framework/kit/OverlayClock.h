// The time by which an overlay's own motion (a card's slide, a wait of the data reset) moves on:
// game time, but real time while the game is paused, so that nothing shown over a paused trial
// waits for a clock that stands still.
#pragma once

#include "engine/core/FrameTask.h"

namespace framework {

class OverlayClock {
public:
    static bool GamePaused();
    // This frame's duration for an overlay's motion.
    static float DeltaTime();
    // A wait of so many seconds on that time.
    static engine::FrameTask Wait(float seconds);
};

}  // namespace framework
