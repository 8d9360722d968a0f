// The response clock of the recorders after hours in a scene: the sum of 1/60 s frames stays
// exact enough that a response measures the same after three hours as in the first minute.
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "game/kit/ResponseClock.h"

#include <gtest/gtest.h>

namespace {

TEST(ResponseClock, ThreeHoursOfFramesChangeNoResponseTime) {
    constexpr float FRAME = 1.0f / 60.0f;
    engine::testing::TestEngine test;  // 1/60 s frames
    game::ResponseClock& clock = test.CreateObject("recorder").AddComponent<game::ResponseClock>();
    constexpr int THREE_HOURS = 3 * 3600 * 60;
    test.StepFrames(THREE_HOURS);
    // The clock reads the summed frame times (each frame's time is the float nearest 1/60 s).
    EXPECT_NEAR(clock.ReturnTimePoint(), THREE_HOURS * static_cast<double>(FRAME), 1e-3);
    const float shown = clock.ReturnTimePoint();
    test.StepFrames(30);
    const float answered = clock.ReturnTimePoint();
    // A response of 30 frames is 500 ms; a float reading of about 10800 s is good to 1 ms.
    EXPECT_NEAR(game::ResponseClock::ReturnMilliseconds(shown, answered), 500.0f, 1.0f);
}

}  // namespace
