// How a frame's game time splits into fixed physics steps. Kept pure so that it can be tested on
// its own: the leftover time carries over to the next frame.
#pragma once

namespace engine {

struct PhysicsStepSplit {
    int steps = 0;
    double carry = 0;  // game time not yet covered by a step
};

// A long frame (a hitch, a debugger pause) is capped at maxSteps so that catching up never takes
// longer than the frame it catches up on; the time beyond the cap is dropped.
PhysicsStepSplit SplitIntoPhysicsSteps(double carry, double frameTime, double step, int maxSteps);

}  // namespace engine
