// End to end through the real app: the mindlab binary runs headless from driver scripts, against
// the local services, with a config file that points it at them. The runs share one data folder,
// as one device would across starts.
#include "tests/framework/ServiceFixture.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// From the fixtures folder's absolute path: __FILE__ is relative when ccache rewrites paths.
const std::filesystem::path SCRIPTS =
    std::filesystem::path(MINDLAB_FIXTURES_DIR).parent_path() / "game" / "scenes" / "startup" / "scripts";

// Runs the app binary as a child process and judges it from outside, by exit code, output,
// screenshots, log file and the requests the local services received. SetUp writes the config that
// points the app at those services, and Run starts the binary with it. Runs within a test share
// the services and the folder, so stored progress carries over and request counts add up from run
// to run. That makes their order matter: the fresh install has to come first, because the later
// scripts start from what it stored.
class AppScripts : public ::testing::Test {
protected:
    fixture::Services services;
    support::TempDir folder;

    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a run can read it. Values go between the quotes unescaped, so a quote or backslash in
    // one would break the TOML.
    void SetUp() override {
        const framework::GameSettings s = services.Settings();
        std::ofstream(folder.File("test.toml"))
            << "[game]\nid = \"G7\"\nname = \"mindlab\"\n[services]\n"
            << "class_register_url = \"" << s.services.classRegisterUrl << "\"\n"
            << "game_data_host = \"" << s.services.gameDataHost << "\"\n"
            << "old_game_data_host = \"" << s.services.oldGameDataHost << "\"\n"
            << "language_filter_host = \"" << s.services.languageFilterHost << "\"\n"
            << "api_key = \"" << s.services.apiKey << "\"\n"
            << "language_filter_key = \"" << s.services.languageFilterKey << "\"\n"
            << "[device]\nid = \"script-device\"\n";
    }

    // The data folder and config are the same on each call, which is what makes a later run a
    // second start. The dummy SDL drivers let it run without a display or sound device.
    support::ProcessResult Run(const std::string& script) {
        return support::RunProcess(support::MindlabBinary(),
                                   {"--headless", "--script", (SCRIPTS / script).string(), "--data-dir",
                                    folder.File("data").string(), "--config", folder.File("test.toml").string(),
                                    "--screenshot-dir", folder.File("shots").string(), "--seed", "5"},
                                   {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    }
};

TEST_F(AppScripts, AFreshInstallOnboardsToTheMenuAndTheSecondStartGoesStraightThere) {
    const auto fresh = Run("fresh_install.script");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_TRUE(std::filesystem::exists(folder.File("shots") / "fresh-question.png"));
    // Asserted rather than expected, because the next lines index the first request.
    ASSERT_EQ(services.RequestsTo("/dev/class/register").size(), 1u);
    // The class is registered before a nickname exists, so the player goes out as "temp".
    EXPECT_EQ(services.RequestsTo("/dev/class/register")[0].body,
              R"({"playerID":"temp","gameID":"G7","classID":"ABC123"})");
    EXPECT_EQ(services.RequestsTo("/dev/class/register")[0].Header("x-api-key"), fixture::API_KEY);
    ASSERT_EQ(services.RequestsTo("/student-status").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/student-status")[0].body,
              R"({"status":"JOINED","classCode":"ABC123","gameID":"G7","deviceID":"script-device"})");
    ASSERT_EQ(services.RequestsTo("/services/rest/").size(), 1u);
    EXPECT_EQ(services.RequestsTo("/services/rest/")[0].params.find("text")->second, "sam");
    // Neither key reaches the output or the log file.
    std::ifstream log(folder.File("data") / "mindlab.log");
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const std::string& text : {fresh.out, fresh.err, logText}) {
        EXPECT_EQ(text.find(fixture::API_KEY), std::string::npos);
        EXPECT_EQ(text.find(fixture::FILTER_KEY), std::string::npos);
    }

    const auto second = Run("second_start.script");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    // The count covers both runs, so still 1 means that the second start registered nothing.
    EXPECT_EQ(services.RequestsTo("/dev/class/register").size(), 1u);
}

TEST_F(AppScripts, AReopenedEditOfTheClassCodeIsDismissible) {
    const auto fresh = Run("fresh_install.script");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    const auto edit = Run("edit_class_code.script");
    EXPECT_EQ(edit.exitCode, 0) << edit.err;
    // One request from the install and one from the edit; index 1 below is the edit.
    ASSERT_EQ(services.RequestsTo("/dev/class/register").size(), 2u);
    // The nickname stored by the first run now replaces "temp".
    EXPECT_EQ(services.RequestsTo("/dev/class/register")[1].body,
              R"({"playerID":"sam","gameID":"G7","classID":"ABCXY"})");
}

}  // namespace
