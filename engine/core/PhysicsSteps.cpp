#include "engine/core/PhysicsSteps.h"

namespace engine {

PhysicsStepSplit SplitIntoPhysicsSteps(double carry, double frameTime, double step, int maxSteps) {
    // Fixed frame times are often a hair short of a whole step in binary (1/50 s); a small
    // tolerance keeps a 0.02 s frame from yielding zero steps now and two steps later.
    constexpr double TOLERANCE = 1e-7;
    PhysicsStepSplit split;
    if (step <= 0) return split;
    double available = carry + frameTime;
    while (available + TOLERANCE >= step && split.steps < maxSteps) {
        available -= step;
        ++split.steps;
    }
    if (split.steps == maxSteps && available >= step) available = 0;
    split.carry = available < 0 ? 0 : available;
    return split;
}

}  // namespace engine
