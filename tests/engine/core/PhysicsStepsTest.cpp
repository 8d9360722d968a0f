/*
 * Splits frame time into whole fixed steps plus a remainder that the caller hands back with the
 * next frame.
 */
#include "engine/core/PhysicsSteps.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PhysicsSteps, SplitsFrameTimeIntoWholeStepsAndCarriesTheRest) {
    struct Case {
        double carry, frame;
        int steps;
        double carryAfter;
    };
    // For example 1/60 + 1/60 = 0.0333 s gives one step and carries 0.0133, while 10 s would be
    // 500 steps but stops at 8 and carries nothing.
    const Case cases[] = {
        {0, 0.02, 1, 0},         {0, 1.0 / 60, 0, 1.0 / 60}, {1.0 / 60, 1.0 / 60, 1, 2.0 / 60 - 0.02},
        {0, 0.05, 2, 0.01},      {0.015, 0.005, 1, 0},       {0, 0, 0, 0},
        {0, 10.0, 8, 0},  // a long hitch is capped and the rest dropped
    };
    for (const Case& c : cases) {
        PhysicsStepSplit split = SplitIntoPhysicsSteps(c.carry, c.frame, 0.02, 8);
        EXPECT_EQ(split.steps, c.steps) << c.carry << " + " << c.frame;
        EXPECT_NEAR(split.carry, c.carryAfter, 1e-6) << c.carry << " + " << c.frame;
    }
}

TEST(PhysicsSteps, SixtyFramesAtSixtyHertzMakeFiftySteps) {
    double carry = 0;
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        auto split = SplitIntoPhysicsSteps(carry, 1.0 / 60, 0.02, 8);
        carry = split.carry;
        steps += split.steps;
    }
    EXPECT_EQ(steps, 50);
}
