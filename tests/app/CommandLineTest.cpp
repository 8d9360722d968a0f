/*
 * Checks the command line at two levels: ParseCommandLine called directly, and the built program
 * started as a child process. The parser tests look at the options it fills in, or at the exit
 * flag, code and message it gives for bad input. The process tests look at exit codes, output and
 * files left behind, each in a temporary folder that is removed at the end.
 */
#include "app/CommandLine.h"
#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace app;

// The arguments start after the program's name. Each option gets a value chosen for this test, so
// a value stored in the wrong field shows up.
TEST(CommandLine, ReadsTheRunOptions) {
    auto parsed = ParseCommandLine({"--headless", "--seed", "9", "--fixed-dt", "0.02", "--size", "800x600",
                                    "--data-dir", "/tmp/x", "--frames", "5", "--screenshot-dir", "shots",
                                    "--frame-log", "frames.csv"});
    ASSERT_FALSE(parsed.exit) << parsed.message;
    const AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 9u);
    // The value is parsed from decimal text, so it is compared within float rounding instead of
    // bit for bit.
    EXPECT_FLOAT_EQ(*o.fixedDeltaTime, 0.02f);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(*o.frames, 5);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.frameLog, "frames.csv");
    // With no subcommand among the arguments, the command is an ordinary run.
    EXPECT_EQ(o.command, AppCommand::Run);
}

TEST(CommandLine, ReadsTheExperimentsSubcommands) {
    auto exported = ParseCommandLine({"experiments", "export", "--data-dir", "/tmp/d"});
    ASSERT_FALSE(exported.exit) << exported.message;
    EXPECT_EQ(exported.options.command, AppCommand::ExperimentsExport);
    EXPECT_EQ(exported.options.dataDir, "/tmp/d");
    auto imported = ParseCommandLine({"experiments", "import", "file.json"});
    ASSERT_FALSE(imported.exit) << imported.message;
    EXPECT_EQ(imported.options.command, AppCommand::ExperimentsImport);
    EXPECT_EQ(imported.options.importFile, "file.json");
}

// Covers a size without a second number, a size that is no number, a negative time step, an
// unknown option, a script file that does not exist, and subcommands that lack their next word.
// Each must ask for an exit with a nonzero code and say why.
TEST(CommandLine, RefusesBadArgumentsWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "12"}, {"--size", "wide"}, {"--fixed-dt", "-1"}, {"--nonsense"}, {"--script", "/no/such/file"},
        {"experiments"},  {"experiments", "import"},
    };
    for (const auto& arguments : cases) {
        auto parsed = ParseCommandLine(arguments);
        EXPECT_TRUE(parsed.exit) << arguments.front();
        EXPECT_NE(parsed.exitCode, 0) << arguments.front();
        EXPECT_FALSE(parsed.message.empty()) << arguments.front();
    }
}

TEST(MindlabBinary, PrintsItsVersionAndRunsHeadlessForSomeFrames) {
    auto version = support::RunProcess(support::MindlabBinary(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(MINDLAB_VERSION) + "\n");

    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    auto dataDir = std::filesystem::temp_directory_path() / ("mindlab-frames-" + std::to_string(getpid()));
    auto run = support::RunProcess(support::MindlabBinary(),
                                   {"--headless", "--frames", "30", "--data-dir", dataDir.string()},
                                   {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The file's presence shows that the run used the folder given by --data-dir.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "preferences.db"));
    // Removed here as well, because the next run is given the same path and should start without
    // leftovers.
    std::filesystem::remove_all(dataDir);

    auto endless = support::RunProcess(support::MindlabBinary(), {"--headless", "--data-dir", dataDir.string()});
    EXPECT_EQ(endless.exitCode, 2) << "a headless run without frames or a script would never end";
    std::filesystem::remove_all(dataDir);
}

TEST(MindlabBinary, RefusesABrokenConfigFileWithAMessageNamingIt) {
    auto folder = std::filesystem::temp_directory_path() / ("mindlab-config-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string config = (folder / "broken.toml").string();
    // The text is valid TOML, but the id is a number where a text is required, so the refusal
    // comes from checking the settings and not from the syntax.
    std::ofstream(config) << "[game]\nid = 5\n";
    auto run = support::RunProcess(support::MindlabBinary(),
                                   {"--headless", "--frames", "1", "--config", config, "--data-dir",
                                    (folder / "data").string()});
    EXPECT_EQ(run.exitCode, 2);
    // The full path must appear in the error output, so that a user with several config files can
    // tell which one was refused.
    EXPECT_NE(run.err.find(config), std::string::npos) << run.err;
    std::filesystem::remove_all(folder);
}

// Import and export run as separate processes, so the experiment can only get from one to the
// other through the data folder.
TEST(MindlabBinary, ExportsAndImportsTheSavedExperiments) {
    auto folder = std::filesystem::temp_directory_path() / ("mindlab-experiments-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string data = (folder / "data").string();
    std::string good = (folder / "good.json").string();
    std::ofstream(good) << R"({"shapeTests":[],"alphaTests":[{"name":"Letters","target":"K","distractors":"XY",)"
                        << R"("numTrials":12,"patternType":"Alphanumeric"}]})";
    auto imported = support::RunProcess(support::MindlabBinary(), {"experiments", "import", good, "--data-dir", data});
    // Stops the test here on failure, since the later steps compare against what this import
    // stored.
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    auto exported = support::RunProcess(support::MindlabBinary(), {"experiments", "export", "--data-dir", data});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("\"name\":\"Letters\""), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find("\"target\":\"K\""), std::string::npos) << exported.out;

    std::string broken = (folder / "broken.json").string();
    // The array and the object are left open, so the parser reaches the end of the text too early.
    std::ofstream(broken) << "{\"shapeTests\":[";
    auto refused = support::RunProcess(support::MindlabBinary(), {"experiments", "import", broken, "--data-dir", data});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("not valid JSON"), std::string::npos) << refused.err;
    auto still = support::RunProcess(support::MindlabBinary(), {"experiments", "export", "--data-dir", data});
    // The export made before the refused import serves as the reference: the two outputs must
    // match byte for byte, so a partly applied import would be noticed.
    EXPECT_EQ(still.out, exported.out) << "a refused import leaves the file as it was";
    std::filesystem::remove_all(folder);
}

TEST(MindlabBinary, RefusesToOpenAWindowThatNobodyCouldSee) {
    auto dataDir = std::filesystem::temp_directory_path() / ("mindlab-nodisplay-" + std::to_string(getpid()));
    // The last list names the variables through which SDL would find a display or be told which
    // driver to use, so that the result does not depend on the desktop of the machine running the
    // test.
    auto run = support::RunProcess(support::MindlabBinary(), {"--frames", "5", "--data-dir", dataDir.string()}, {},
                                   {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    // A missing display gives exit code 1, whereas the headless run without an end gives 2.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("Run with --headless"), std::string::npos) << run.err;
    std::filesystem::remove_all(dataDir);
}
