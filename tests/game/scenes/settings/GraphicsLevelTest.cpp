// The graphics level: the stored choice applied at the panel's first frame, the first start's
// performance test over 1000 frames of real time with its outliers, the phone browsers that start
// Low, and the slider with its label.
#include "tests/game/scenes/settings/SettingsPanelRig.h"

#include "engine/quality/QualitySettings.h"
#include "framework/identity/PlatformChecker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fixture::SettingsPanelRig;
using framework::CorvelSettingsPanel;

// Checks how the settings panel chooses, stores and shows the graphics level. The rig runs a
// test's hook before it adds the panel, then steps one frame, so a stored level, a frame time or a
// platform has to be set in the hook: when the test body begins, the panel has made its first
// choice. The tests then compare the engine's current level with the stored GraphicsMode, the
// slider and its label. The performance test takes one frame for each step, so the tests feed it
// frame times one by one.
int Level() { return engine::QualitySettings::Current().QualityLevel(); }

TEST(GraphicsLevel, AStoredChoiceIsAppliedWithoutATest) {
    // A stored 2 matches neither level: it is applied as 0, and the store is corrected from 2 to
    // 0.
    const struct {
        int stored;
        int level;
        const char* label;
    } cases[] = {{0, 0, "Low"}, {1, 1, "High"}, {2, 0, "Low"}};
    for (const auto& c : cases) {
        SettingsPanelRig rig([&](auto&, engine::testing::TestEngine& test) { test->Prefs().SetInt("GraphicsMode", c.stored); });
        EXPECT_EQ(Level(), c.level) << c.stored;
        EXPECT_EQ(rig.GraphicsLabel(), c.label) << c.stored;
        EXPECT_EQ(rig.Panel().graphicsSlider->Value(), static_cast<float>(c.level)) << c.stored;
        EXPECT_EQ(rig.Prefs().GetInt("GraphicsMode", -1), c.level) << c.stored;
        EXPECT_FALSE(rig.Panel().IsPerformanceTestRunning()) << c.stored;
        // The level's number alone could change without effect, so the render settings in use are
        // compared with those of that level too.
        EXPECT_EQ(engine::QualitySettings::Current().ActiveRenderSettings(),
                  engine::QualitySettings::LevelRenderSettings(c.level));
    }
}

TEST(GraphicsLevel, TheFirstStartMeasuresAThousandFramesAndKeepsHighOrDropsToLow) {
    // The verdict and skipped texts are looked up as parts of the log, and level is where the
    // panel must end once the test is over.
    struct Case {
        const char* what;
        std::function<float(int)> frame;  // the real time of each frame of the test
        int level;
        const char* verdict;
        const char* skipped;
    };
    // The hitches show why long frames must be left out. Every tenth frame takes 0.5 s, 100 in
    // 1000; counted in, the average would be (900 × 0.02 + 100 × 0.5) / 1000 = 0.068 s, slower
    // than the 0.05 s that drops to Low. Left out, it is 0.02 s and the level stays High. If every
    // frame is skipped there is no average at all, and the level goes to Low.
    const Case cases[] = {
        {"fast frames", [](int) { return 1.0f / 60; }, 1, "Performance is good", "Skipped 0"},
        {"slow frames", [](int) { return 0.05f; }, 0, "Performance is bad", "Skipped 0"},
        {"fast frames with hitches", [](int i) { return i % 10 == 9 ? 0.5f : 0.02f; }, 1, "Performance is good",
         "Skipped 100"},
        {"a frame of exactly 0.1 s is skipped", [](int i) { return i == 500 ? 0.1f : 0.03f; }, 1,
         "Performance is good", "Skipped 1"},
        {"every frame over 0.1 s", [](int) { return 0.2f; }, 0, "No valid frames were measured.", "Skipped 1000"},
    };
    for (const Case& c : cases) {
        // Frame 0 is stepped inside the rig's constructor, so its time is set here and the loop
        // below starts at 1.
        SettingsPanelRig rig([&](auto&, engine::testing::TestEngine& test) { test.SetFrameTime(c.frame(0)); });
        // High applies while the frames are still being measured; a bad result lowers it only at
        // the end.
        EXPECT_EQ(Level(), 1) << c.what << ": High at once";
        EXPECT_EQ(rig.Prefs().GetInt("GraphicsMode", -1), 1) << c.what;
        ASSERT_TRUE(rig.Panel().IsPerformanceTestRunning()) << c.what;
        // The second condition ends the loop early if the panel finishes its test before all the
        // samples have been fed.
        for (int i = 1; i < CorvelSettingsPanel::PERFORMANCE_SAMPLES && rig.Panel().IsPerformanceTestRunning(); ++i) {
            rig.test.SetFrameTime(c.frame(i));
            rig.test.Step();
        }
        // One step beyond the last sample lets the panel finish and give its verdict.
        rig.test.Step();
        EXPECT_FALSE(rig.Panel().IsPerformanceTestRunning()) << c.what;
        EXPECT_EQ(Level(), c.level) << c.what;
        EXPECT_EQ(rig.Prefs().GetInt("GraphicsMode", -1), c.level) << c.what;
        EXPECT_TRUE(rig.test.Logs().Contains(c.verdict)) << c.what;
        EXPECT_TRUE(rig.test.Logs().Contains(c.skipped)) << c.what << "\n" << rig.test.Logs().Joined();
    }
}

TEST(GraphicsLevel, TheAverageLeavesOutTheSkippedFramesAndTheLogSaysWhichWereSkipped) {
    SettingsPanelRig rig([](auto&, engine::testing::TestEngine& test) { test.SetFrameTime(0.02f); });
    for (int i = 1; i < CorvelSettingsPanel::PERFORMANCE_SAMPLES; ++i) {
        // Only frame 3 is long. Counted in, it would lift the average to (999 × 0.02 + 2.5) / 1000
        // = 0.02248 s, far outside the tolerance of 0.00001 used below.
        rig.test.SetFrameTime(i == 3 ? 2.5f : 0.02f);
        rig.test.Step();
    }
    rig.test.Step();
    EXPECT_NEAR(rig.Panel().averageFrameTime, 0.02f, 1e-5f);
    EXPECT_TRUE(rig.test.Logs().Contains("Performance test skipped unusually long frame: 2.5"));
    EXPECT_TRUE(rig.test.Logs().Contains("Average frame time: 0.02"));
}

TEST(GraphicsLevel, APhoneOrTabletBrowserStartsLowWithoutATest) {
    // No level is stored here, so without the platform the panel would start its performance test,
    // as the first-start test shows.
    for (framework::Platform platform : {framework::Platform::WebGLIPad, framework::Platform::WebGLIPhone,
                                         framework::Platform::WebGLAndroid, framework::Platform::WebGLChromeOS}) {
        SettingsPanelRig rig([&](auto&, engine::testing::TestEngine& test) {
            // The checker has to exist before the panel's first frame, when the starting level is
            // chosen.
            test.CreateObject("platform").AddComponent<framework::PlatformChecker>().currentPlatform = platform;
        });
        EXPECT_EQ(Level(), 0);
        EXPECT_FALSE(rig.Panel().IsPerformanceTestRunning());
        EXPECT_EQ(rig.GraphicsLabel(), "Low");
    }
}

TEST(GraphicsLevel, TheSliderAtZeroGivesLowAndAtOneHighWithItsLabel) {
    // Starting from a stored 1 keeps the performance test out of the way and makes the move to 0 a
    // real change.
    SettingsPanelRig rig([](auto&, engine::testing::TestEngine& test) { test->Prefs().SetInt("GraphicsMode", 1); });
    engine::Slider& slider = *rig.Panel().graphicsSlider;
    // No step follows, so the level, the store, the label and the log must all change within the
    // slider's own notification.
    slider.SetValue(0);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(rig.Prefs().GetInt("GraphicsMode", -1), 0);
    EXPECT_EQ(rig.GraphicsLabel(), "Low");
    EXPECT_TRUE(rig.test.Logs().Contains("Low Graphics"));
    slider.SetValue(1);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(rig.Prefs().GetInt("GraphicsMode", -1), 1);
    EXPECT_EQ(rig.GraphicsLabel(), "High");
}

}  // namespace
