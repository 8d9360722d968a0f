// The settings through the real mindlab binary, headless: opened from the menu, from a trial and
// from a results screen, every tab drawn in both orientations, the volumes and the graphics level
// kept across a restart, and the data reset that lands on the first onboarding panel.
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using fixture::FindNode;
using fixture::RunScript;
using fixture::ScriptRun;

// Writes scripts of taps, waits and expectations as text and runs the program on them three times
// over one data folder: to change the settings, to find them again after a restart, and to reset.
// Between runs the test opens the store itself, and the values it reads there are what the later
// runs are compared with. The order is therefore fixed, and a run that does not exit with 0 ends
// the test, since the next one builds on its data.
const char* const TABS[] = {"corvelButton", "optionsButton", "audioButton", "aboutButton", "creditsButton"};

// Ends with a newline, as the other script pieces do, so the pieces can be joined in any order.
// The wait lets the panel open before its state is checked.
std::string OpenSettings() { return "tap //settingsButton\nseconds 0.4\nexpect-active //settingsBlurPanel true\n"; }
std::string CloseSettings() { return "tap //closeSettings\nseconds 0.2\nexpect-active //settingsBlurPanel false\n"; }

// Alternates the answers without looking at the trial: a count of 3 gives absent, present, absent.
// Some answers may be wrong, which does not matter here, as the test only needs to reach the
// results.
std::string AnswerTrials(int count) {
    std::string steps;
    for (int trial = 0; trial < count; ++trial)
        steps += "frames 4\n" + std::string(trial % 2 ? "tap //presentButton\n" : "tap //absentButton\n");
    return steps;
}

// Returns -1 when the node or its slider is missing. That lies well away from the values expected
// below, even from the graphics level 0, so a missing slider fails the comparison.
double Slider(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* node = FindNode(dump, name);
    // The tests run from left to right and guard the lookups, because operator[] on a const JSON
    // object must not be given a missing key.
    if (!node || !node->contains("widgets") || !(*node)["widgets"].contains("Slider")) return -1;
    return (*node)["widgets"]["Slider"]["value"].get<double>();
}

class SettingsEndToEnd : public ::testing::TestWithParam<const char*> {
protected:
    fixture::Services services;
    support::TempDir folder;
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    fs::path data = folder.Path() / "data";
    std::string config;

    // The data folder must exist before the student is seeded into it. The seeded student is what
    // lets the scripts expect the menu at once instead of onboarding.
    void SetUp() override {
        fs::create_directories(data);
        fixture::SeedJoinedStudent(data);
        config = fixture::WriteConfig(folder.Path(), services);
    }
};

TEST_P(SettingsEndToEnd, OpensEverywhereKeepsVolumesAndGraphicsAcrossARestartAndResetsToOnboarding) {
    // Sets the screen size and also goes into the picture names, so the two orientations do not
    // share file names.
    const std::string size = GetParam();
    std::string script = "seconds 2\nexpect-scene Menu\n" + OpenSettings();
    for (const char* tab : TABS)
        script += "tap //" + std::string(tab) + "\nseconds 0.2\nscreenshot settings-" + tab + "-" + size + ".png\n";
    // The tap lands in the middle of the music slider and gives about 0.5. The effects slider is
    // dragged 120 to the left, which is checked later only as a range, and the drag of 300 takes
    // the graphics down to level 0. The 40 answers then finish the trials, so that the settings
    // can be opened over the results.
    script += "tap //audioButton\n"
              "tap //musicSlider\n"
              "drag //fxSlider -120 0\n"
              "tap //optionsButton\n"
              "drag //graphicsSlider -300 0\n"
              "expect-text //graphicsText Low\n"
              "expect-pref GraphicsMode 0\n"
              "expect-log \"Low Graphics\"\n" +
              CloseSettings() +
              "tap //mainPanel/experiment0\n"
              "seconds 2\n"
              "tap //simpleDefault\n"
              "frames 2\n"
              "tap //beginButton\n"
              "frames 3\n" +
              OpenSettings() + "screenshot settings-over-trial-" + size + ".png\n" + CloseSettings() + AnswerTrials(40) +
              "frames 5\nexpect-active //resultPanel true\n" + OpenSettings() +
              "screenshot settings-over-results-" + size + ".png\n"
              // Escape closes the settings only: the results screen under them stays.
              "key Escape\nseconds 0.2\nexpect-active //settingsBlurPanel false\n"
              "expect-scene PatternRecognition\nexpect-active //resultPanel true\n";
    const ScriptRun first = RunScript(folder.Path(), "settings", script, data, config, size);
    ASSERT_EQ(first.result.exitCode, 0) << first.Failure();
    for (const char* tab : TABS) EXPECT_TRUE(fs::exists(first.shots / ("settings-" + std::string(tab) + "-" + size + ".png")));

    // Declared outside the block so that the values outlive the store, which is closed at the end
    // of the block before the next run opens the same data.
    float music = 0, effects = 0;
    std::string deviceID;
    {
        engine::SqlitePreferenceStore store(data);
        music = store.GetFloat("MusicVolume", -1);
        effects = store.GetFloat("SoundVolume", -1);
        deviceID = store.GetString("DeviceID");
        EXPECT_EQ(store.GetInt("GraphicsMode", -1), 0);
    }
    EXPECT_NEAR(music, 0.5f, 0.02f) << "a tap at the middle of the music slider";
    EXPECT_GT(effects, 0.05f);
    EXPECT_LT(effects, 0.45f);
    // An empty ID would leave the reset script below with no value to expect.
    ASSERT_FALSE(deviceID.empty());

    const ScriptRun again = RunScript(folder.Path(), "restart",
                                      "seconds 2\nexpect-scene Menu\nexpect-text //graphicsText Low\n"
                                      "expect-log \"Low Graphics\"\ndump restart-" + size + ".json\n",
                                      data, config, size);
    ASSERT_EQ(again.result.exitCode, 0) << again.Failure();
    const nlohmann::json dump = fixture::ReadDump(again.shots / ("restart-" + size + ".json"));
    // The small tolerance allows for a float that has passed through the store and the JSON text.
    EXPECT_NEAR(Slider(dump, "musicSlider"), music, 1e-4);
    EXPECT_NEAR(Slider(dump, "fxSlider"), effects, 1e-4);
    EXPECT_NEAR(Slider(dump, "graphicsSlider"), 0, 1e-4);
    EXPECT_EQ(again.result.err.find("Performance test"), std::string::npos) << "a stored level needs no test";

    // The loading picture is taken 2 frames after the confirmation, while the reset is still under
    // way, and the 2 seconds after it leave time for the wipe and the restart. MusicVolume must
    // then be 1, not the 0.5 or so of the first run.
    const ScriptRun reset = RunScript(folder.Path(), "reset",
                                      "seconds 2\nexpect-scene Menu\n" + OpenSettings() +
                                          "tap //optionsButton\n"
                                          "tap //resetRow/resetButton\n"
                                          "screenshot reset-warning-" + size + ".png\n"
                                          "tap //confirmResetButton\n"
                                          "frames 2\n"
                                          "screenshot reset-loading-" + size + ".png\n"
                                          "seconds 2\n"
                                          "expect-scene StartUp\n"
                                          "expect-active //classQuestion true\n"
                                          "expect-no-pref ClassCode\n"
                                          "expect-no-pref Player_ID\n"
                                          "expect-no-pref StartupComplete\n"
                                          "expect-pref DeviceID " + deviceID + "\n"
                                          "expect-pref MusicVolume 1\n"
                                          "expect-log \"1 scripts are ready\"\n"
                                          "screenshot reset-onboarding-" + size + ".png\n",
                                      data, config, size);
    ASSERT_EQ(reset.result.exitCode, 0) << reset.Failure();
    // Opened only after the last run has ended, so it reads what that run left behind.
    engine::SqlitePreferenceStore store(data);
    EXPECT_EQ(store.GetString("Pattern"), "") << "the history went with the reset";
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, SettingsEndToEnd, ::testing::Values("1280x720", "720x1280"));

}  // namespace
