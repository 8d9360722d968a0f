// No time passes behind an overlay, through the real mindlab binary: the first trial of the Simple
// search records the same time, to the frame, whether the student answers straight away or spends
// five seconds in the settings or on the stop question first; the settings card opened over the
// stop question arrives where it does over a running trial; a reset confirmed from the settings
// over a paused trial goes through.
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using fixture::RunScript;
using fixture::ScriptRun;

constexpr const char* FRAME = "0.0166666667";

const std::string TO_FIRST_TRIAL = "seconds 2\n"
                                   "expect-scene Menu\n"
                                   "tap //mainPanel/experiment0\n"
                                   "seconds 2\n"
                                   "tap //simpleDefault\n"
                                   "frames 2\n"
                                   "tap //beginButton\n";

// The 39 trials after the first, answered quickly: the run must end to be stored.
std::string TheOtherTrials() {
    std::string steps;
    for (int trial = 1; trial < 40; ++trial) steps += "frames 3\ntap //absentButton\n";
    return steps + "frames 5\nexpect-active //resultPanel true\n";
}

class OverlayPause : public ::testing::Test {
protected:
    fixture::Services services;
    support::TempDir folder;

    // A fresh joined student's data folder for each run, so each history holds one run.
    fs::path FreshData(const std::string& name) {
        const fs::path data = folder.Path() / name;
        fs::create_directories(data);
        fixture::SeedJoinedStudent(data);
        return data;
    }

    ScriptRun Run(const std::string& name, const std::string& script, const fs::path& data) {
        return RunScript(folder.Path(), name, script, data, fixture::WriteConfig(folder.Path(), services), "1280x720", FRAME);
    }

    // The first trial's time as the run's history entry keeps it.
    float FirstTrialTime(const std::string& name, const std::string& beforeTheAnswer) {
        const fs::path data = FreshData(name);
        const ScriptRun run = Run(name, TO_FIRST_TRIAL + beforeTheAnswer + "tap //presentButton\n" + TheOtherTrials(), data);
        EXPECT_EQ(run.result.exitCode, 0) << run.Failure();
        engine::SqlitePreferenceStore store(data);
        const nlohmann::json history = nlohmann::json::parse(store.GetString("Pattern"));
        EXPECT_EQ(history["myList"].size(), 1u) << history.dump();
        return history["myList"].empty() ? -1 : history["myList"][0]["responseTime"].get<float>();
    }
};

// Each tap is two frames (press, release). Both frames of the tap that opens an overlay ran with
// the trial on screen and count; both of the tap that closes it ran paused and do not. So each way
// below counts the same 46 frames as the straight answer.
TEST_F(OverlayPause, AFirstTrialRecordsTheSameTimeAfterFiveSecondsInAnOverlay) {
    const float straight = FirstTrialTime("straight", "frames 44\n");
    ASSERT_GT(straight, 700) << "46 frames at 60 per second";
    ASSERT_LT(straight, 800);
    const struct {
        const char* name;
        const char* overlay;
    } ways[] = {
        {"settings", "tap //settingsButton\nseconds 5\nexpect-active //settingsBlurPanel true\ntap //closeSettings\n"},
        {"stopQuestion", "tap //stopButton\nseconds 5\nexpect-active //stopDialog true\ntap //keepGoing\n"},
        {"settingsOverTheStopQuestion", "tap //stopButton\nseconds 2\ntap //settingsButton\nseconds 3\n"
                                        "tap //closeSettings\nframes 2\nexpect-active //stopDialog true\ntap //keepGoing\n"},
    };
    for (const auto& way : ways)
        EXPECT_FLOAT_EQ(FirstTrialTime(way.name, std::string("frames 21\n") + way.overlay + "frames 21\n"), straight)
            << way.name;
}

// The settings card's slide runs on real time while the game is paused: opened over the stop
// question it arrives, and where it arrives over a running trial.
TEST_F(OverlayPause, TheSettingsCardArrivesOverTheStopQuestion) {
    const fs::path data = FreshData("card");
    const ScriptRun run = Run("card",
                              TO_FIRST_TRIAL +
                                  "frames 10\n"
                                  "tap //settingsButton\nseconds 0.5\ndump card-over-trial.json\n"
                                  "tap //closeSettings\nframes 2\n"
                                  "tap //stopButton\nframes 2\n"
                                  "tap //settingsButton\nseconds 0.5\n"
                                  "screenshot card-over-stop-question.png\ndump card-over-stop.json\n"
                                  "tap //closeSettings\nframes 2\n"
                                  "expect-active //stopDialog true\n"
                                  "tap //keepGoing\nframes 2\n"
                                  "expect-active //stopDialog false\n"
                                  "tap //presentButton\nframes 2\n"
                                  "expect-text //progress/text \"Trial 2 of 40\"\n",
                              data);
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
    const nlohmann::json overTrial = fixture::ReadDump(run.shots / "card-over-trial.json");
    const nlohmann::json overStop = fixture::ReadDump(run.shots / "card-over-stop.json");
    const nlohmann::json* resting = fixture::FindNode(overTrial, "settingsPanel");
    const nlohmann::json* arrived = fixture::FindNode(overStop, "settingsPanel");
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ((*arrived)["rect"], (*resting)["rect"]) << "the card came to rest, not off the screen to the left";
    EXPECT_GE((*arrived)["rect"][0].get<double>(), 0);
}

// The readiness wait of the reset runs on real time while the game is paused, so the reset is
// not called off by its guard: the app starts again from the onboarding with the data gone.
TEST_F(OverlayPause, AResetConfirmedOverAPausedTrialGoesThrough) {
    const fs::path data = FreshData("reset");
    const ScriptRun run = Run("reset",
                              TO_FIRST_TRIAL +
                                  "frames 10\n"
                                  "tap //stopButton\nframes 2\n"
                                  "tap //settingsButton\nseconds 0.5\n"
                                  "tap //optionsButton\n"
                                  "tap //resetRow/resetButton\n"
                                  "tap //confirmResetButton\n"
                                  "seconds 3\n"
                                  "expect-scene StartUp\n"
                                  "expect-active //classQuestion true\n"
                                  "expect-no-pref ClassCode\n"
                                  "expect-no-pref StartupComplete\n"
                                  "expect-log \"1 scripts are ready\"\n",
                              data);
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
    EXPECT_EQ(run.result.err.find("was called off"), std::string::npos) << run.result.err;
}

}  // namespace
