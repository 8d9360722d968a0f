// Overlays over a running trial: game time stands still while any overlay is shown over a shown
// trial screen, overlays stack, nothing changes over other screens or for a pause set by other
// means, and the overlays' own clock runs on real time while the game is paused.
#include "framework/kit/OverlayClock.h"
#include "framework/kit/OverlayPause.h"
#include "framework/kit/TrialInProgress.h"
#include "framework/scenes/UIUtilities.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

class OverlayPauseTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    engine::SceneObject& trial = Hidden<framework::TrialInProgress>("trial");
    engine::SceneObject& settings = Hidden<framework::OverlayPause>("settings");
    engine::SceneObject& question = Hidden<framework::OverlayPause>("question");

    template <class T>
    engine::SceneObject& Hidden(const char* name) {
        engine::SceneObject& object = test.CreateObject(name);
        object.AddComponent<T>();
        object.SetActive(false);
        return object;
    }
    float Scale() { return test->Time().TimeScale(); }
};

TEST_F(OverlayPauseTest, OverlaysStackOverATrialAndTheLastToCloseResumesIt) {
    trial.SetActive(true);
    EXPECT_EQ(Scale(), 1);
    question.SetActive(true);
    EXPECT_EQ(Scale(), 0);
    settings.SetActive(true);
    settings.SetActive(false);
    EXPECT_EQ(Scale(), 0) << "the stop question is still open";
    question.SetActive(false);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(OverlayPauseTest, OnlyATrialOnScreenIsPaused) {
    settings.SetActive(true);
    EXPECT_EQ(Scale(), 1) << "the menu's clock runs on under the settings";
    trial.SetActive(true);
    EXPECT_EQ(Scale(), 0) << "a trial that starts under an open overlay waits for it";
    trial.SetActive(false);
    EXPECT_EQ(Scale(), 1) << "leaving the trial screen lets the game run again";
    trial.SetActive(true);
    engine::Destroy(&settings);
    test.Step();
    EXPECT_EQ(Scale(), 1) << "a destroyed overlay holds nothing";
}

TEST_F(OverlayPauseTest, AnotherEnginesTrialHoldsNothingHere) {
    trial.SetActive(true);
    {
        engine::testing::TestEngine other;
        engine::SceneObject& overlay = other.CreateObject("otherSettings");
        overlay.AddComponent<framework::OverlayPause>();
        EXPECT_EQ(other->Time().TimeScale(), 1) << "the other engine shows no trial";
    }
    question.SetActive(true);
    EXPECT_EQ(Scale(), 0) << "this engine's own overlay still pauses its trial";
}

TEST_F(OverlayPauseTest, APauseSetByOtherMeansIsLeftAloneWhileNoOverlayHoldsOne) {
    framework::UIUtilities::SwitchOnPause();
    settings.SetActive(true);
    settings.SetActive(false);
    EXPECT_EQ(Scale(), 0);
    framework::UIUtilities::SwitchOnPause();
    EXPECT_EQ(Scale(), 1);
}

// A 0.1 s wait: six frames of 1/60 s on game time, and the same six while the game is paused.
TEST_F(OverlayPauseTest, TheOverlaysClockRunsOnRealTimeOnlyWhileTheGameIsPaused) {
    // An overlay with no trial on screen: it holds nothing, so only its clock is under test.
    auto& host = test.CreateObject("host").AddComponent<framework::OverlayPause>();
    for (const float scale : {1.0f, 0.0f, 0.5f}) {
        test->Time().SetTimeScale(scale);
        const engine::TaskHandle wait = host.StartTask(framework::OverlayClock::Wait(0.1f));
        int frames = 0;
        while (host.IsTaskRunning(wait) && frames < 100) {
            test.Step();
            ++frames;
        }
        EXPECT_EQ(frames, scale == 0.5f ? 12 : 6) << "time scale " << scale;
    }
}

}  // namespace
