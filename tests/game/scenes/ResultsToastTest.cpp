// The toast of a run's upload on every results screen, in both orientations, through the real
// binary: whether the class got the run or not, the toast is shown (not left waiting) and lies
// over no bar, value, label, title or button of the results, checked by the layout check at
// several moments of its life.
#include "tests/game/scenes/BinaryScript.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Plays one experiment from the menu to its results in the real binary, then watches the upload's
// toast there. Each builder returns script text that starts in the menu and ends by expecting the
// results panel, so the test can put any of them between its own opening and the toast steps. The
// script checks layout and log while the app runs; the test then reads the dumped object tree to
// see that the toast was placed.
std::string SearchRun() {
    std::string steps = "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\ntap //beginButton\n";
    for (int trial = 0; trial < 40; ++trial) steps += "frames 4\nkey " + std::string(trial % 2 ? "F" : "J") + "\n";
    return steps + "frames 3\nexpect-active //resultPanel true\n";
}

// The colours are tapped in a fixed cycle, whatever the trial shows. Twenty taps over six buttons
// give red and blue four each and the others three.
std::string StroopRun() {
    const char* buttons[] = {"redButton", "blueButton", "purpleButton", "greenButton", "orangeButton", "blackButton"};
    std::string steps = "tap //mainPanel/experiment1\nseconds 2\ntap //startButton\nframes 3\n";
    // Trial 7 taps the blue button, then waits 0.3 seconds and 6 more frames.
    for (int trial = 0; trial < 20; ++trial)
        steps += "tap //" + std::string(buttons[trial % 6]) + "\nseconds 0.3\nframes " + std::to_string(3 + trial % 4) + "\n";
    return steps + "frames 3\nexpect-active //resultPanel true\n";
}

std::string IatRun() {
    std::string steps = "tap //mainPanel/experiment2\nseconds 2\ntap //scienceVariant\nframes 2\ntap //genderGirl\nframes 2\n";
    for (int press = 0; press < 5; ++press) steps += "tap //nextButton\nseconds 3.2\n";
    steps += "tap //startButton\nframes 2\ntap //readyButton\n";
    // The error mark is answered before the panel is looked at, as the correction may be what
    // brings up the next part's instructions.
    for (int trial = 0; trial < 105; ++trial)
        steps += "frames " + std::to_string(3 + trial % 5) +
                 "\nkey E\nif-active //errorMark true key I\nif-active //panel true tap //readyButton\n";
    return steps + "frames 3\nexpect-active //resultsPanel true\n";
}

// The toast's moments: fading in, read, about to go; the layout is checked at each.
std::string WatchTheToast() {
    // The checks fall at about 0.1, 0.5 and 1.5 seconds after the toast appears. The dump is taken
    // at the middle one, and the test reads it back by this file name.
    return "seconds 0.1\nexpect-layout\nseconds 0.4\nexpect-layout\ndump toast.json\nscreenshot toast.png\nseconds 1\nexpect-layout\n";
}

// A missing toast object, a missing placed flag or an empty message all count as not placed.
bool ToastPlaced(const nlohmann::json& dump) {
    const nlohmann::json* toast = fixture::FindNode(dump, "Toast");
    return toast && toast->contains("widgets") && (*toast)["widgets"]["Toast"].value("placed", false) &&
           !(*toast)["widgets"]["Toast"].value("message", std::string()).empty();
}

using Case = std::tuple<const char*, const char*, bool>;  // experiment, size, class server up

class ResultsToast : public ::testing::TestWithParam<Case> {};

TEST_P(ResultsToast, IsShownClearOfTheChartTheTitleAndTheButtons) {
    const auto [experiment, size, up] = GetParam();
    fixture::Services services;
    // Only this one service fails; the others keep their normal answers.
    if (!up) services.Set(services.oldGameData, {503, "{}"});
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    // Must come before the run, as the script expects the menu without passing the start-up
    // questions.
    fixture::SeedJoinedStudent(data);
    const std::string config = fixture::WriteConfig(folder.Path(), services);
    const std::string name = experiment;
    // Any name other than the first two plays the IAT, so a new experiment needs its own branch.
    const std::string run = name == "search" ? SearchRun() : name == "stroop" ? StroopRun() : IatRun();
    const std::string script = "seconds 2\nexpect-scene Menu\n" + run + "wait-active //toastPanel 10\n" + WatchTheToast() +
                               "expect-log \"Toast: " + (up ? "Pushed" : "Failed to push") + " Game Data to: \"\n";
    const fixture::ScriptRun result = fixture::RunScript(folder.Path(), name + "-toast", script, data, config, size);
    // Stops here on failure, since a script that ended early may not have written the dump.
    ASSERT_EQ(result.result.exitCode, 0) << result.Failure();
    EXPECT_TRUE(ToastPlaced(fixture::ReadDump(result.shots / "toast.json"))) << "the toast found a free place";
}

INSTANTIATE_TEST_SUITE_P(EveryResultsScreen, ResultsToast,
                         ::testing::Combine(::testing::Values("search", "stroop", "iat"),
                                            ::testing::Values("1280x720", "720x1280"), ::testing::Bool()),
                         [](const auto& info) {
                             std::string size = std::get<1>(info.param);
                             // Gives names such as search1280720Sent and iat7201280NotSent.
                             std::erase(size, 'x');
                             return std::string(std::get<0>(info.param)) + size +
                                    (std::get<2>(info.param) ? "Sent" : "NotSent");
                         });

}  // namespace
