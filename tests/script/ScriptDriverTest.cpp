/*
 * Covers scripts from text to exit code. ParseScript turns text into steps with a line number, a
 * name and arguments; FindByPath resolves the object paths they use; ScriptDriver carries them out
 * against a test engine and stops at the first failure. The driver is used in two ways: Run goes
 * through a whole script at once, while Start followed by repeated Resume calls works in slices.
 * The last test starts the real program in its own process.
 */
#include "script/ObjectPath.h"
#include "script/ScriptDriver.h"
#include "script/ScriptParser.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace script;
using engine::testing::TestEngine;

TEST(ScriptParser, SplitsWordsHonouringQuotesAndComments) {
    ParsedScript script = ParseScript(
        "# a comment\n"
        "\n"
        "type //nicknameInput \"Ada \\\"the\\\" Lovelace\"   # trailing comment\n"
        "frames 3\r\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[0].name, "type");
    EXPECT_EQ(script.steps[0].arguments, (std::vector<std::string>{"//nicknameInput", "Ada \"the\" Lovelace"}));
    // The carriage return of a Windows line ending must not stay on the last argument, or \"3\"
    // would not read as a number.
    EXPECT_EQ(script.steps[1].arguments, (std::vector<std::string>{"3"}));
}

TEST(ScriptParser, BackslashNIsALineBreakQuotedOrNot) {
    // C++ halves the backslashes first, so the parser sees \\n in the first two words and \\\\n in
    // the last. The doubled one stands for a plain backslash followed by the letter n, not for a
    // line break.
    ParsedScript script = ParseScript("expect-text //left \"Female\\nor Good\" E\\nI \"\\\\n\"\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].arguments, (std::vector<std::string>{"//left", "Female\nor Good", "E\nI", "\\n"}));
}

TEST(ScriptParser, AnUnclosedQuoteNamesItsLine) {
    // A syntax error comes back in the error field with its line, and nothing is thrown.
    ParsedScript script = ParseScript("frames 1\nexpect-log \"never closed\n");
    EXPECT_NE(script.error.find("line 2"), std::string::npos) << script.error;
}

class ScriptDriverTest : public ::testing::Test {
protected:
    // Two buttons share a name under different panels, so that a loose path can match twice. Only
    // namePanel is switched off; its button is inactive just through its parent. The preferences
    // hold one string and one integer, to check that both can be compared with script text.
    void SetUp() override {
        auto& canvas = engine.CreateObject("Canvas");
        auto& classPanel = canvas.AddChild("classPanel");
        classPanel.AddChild("submitButton");
        auto& namePanel = canvas.AddChild("namePanel");
        namePanel.AddChild("submitButton");
        namePanel.SetActive(false);
        engine->Prefs().SetString("ClassCode", "AB12");
        engine->Prefs().SetInt("StartupComplete", 1);
    }
    // No display and no folder are passed, so scripts run this way keep to steps that need
    // neither, and dump is given a full path.
    ScriptResult Run(const std::string& source) {
        ScriptDriver driver(engine.Get(), nullptr, {});
        return driver.Run("test.script", source);
    }
    TestEngine engine;
};

TEST_F(ScriptDriverTest, PathsFindObjectsFromRootsAndAnywhere) {
    auto& scenes = engine->Scenes();
    // A single slash goes to a direct child and a double slash to any depth below. Objects that
    // are switched off are found too, as namePanel shows.
    EXPECT_EQ(FindByPath(scenes, "Canvas/classPanel/submitButton").object->Path(), "Canvas/classPanel/submitButton");
    EXPECT_EQ(FindByPath(scenes, "//namePanel").object->Name(), "namePanel");
    EXPECT_EQ(FindByPath(scenes, "//namePanel//submitButton").object->Path(), "Canvas/namePanel/submitButton");
    // With two matches nothing is picked: the object is null and the error lists the full paths,
    // so the writer of the script can choose one.
    EXPECT_EQ(FindByPath(scenes, "Canvas//submitButton").object, nullptr);
    EXPECT_EQ(FindByPath(scenes, "Canvas//submitButton").error,
              "2 objects match Canvas//submitButton: Canvas/classPanel/submitButton, Canvas/namePanel/submitButton");
    EXPECT_EQ(FindByPath(scenes, "classPanel").error, "no object matches classPanel") << "a plain path starts at a root";
}

TEST_F(ScriptDriverTest, ChecksThatHoldLetTheScriptPass) {
    // The two conditions that do not hold guard steps that would fail, ZZ and Elsewhere, so a pass
    // proves that they were skipped. The last line has a condition that holds and runs its step.
    ScriptResult result = Run(
        "frames 2\n"
        "seconds 0.5\n"
        "expect-scene Test\n"
        "expect-active //classPanel true\n"
        "expect-active //namePanel//submitButton false\n"
        "expect-pref ClassCode AB12\n"
        "expect-pref StartupComplete 1\n"
        "expect-no-pref Player_ID\n"
        "if-active //namePanel true expect-pref ClassCode ZZ\n"
        "if-active //classPanel false expect-scene Elsewhere\n"
        "if-active //classPanel true expect-pref ClassCode AB12\n");
    EXPECT_TRUE(result.passed) << result.message;
    // The seconds step moves the engine's clock on by at least what the script asked for.
    EXPECT_GE(engine->Time().Time(), 0.5f);
}

TEST_F(ScriptDriverTest, EachKindOfFailureNamesItsLineWhatWasExpectedAndWhatWasFound) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\nwiggle //classPanel\n", "test.script:2: wiggle: unknown step"},
        {"expect-scene Menu\n", "test.script:1: expect-scene: expected active scene \"Menu\", found \"Test\""},
        {"expect-active //namePanel true\n",
         "test.script:1: expect-active: expected Canvas/namePanel to be active, found it inactive"},
        {"expect-pref ClassCode ZZ\n",
         "test.script:1: expect-pref: expected key \"ClassCode\" to hold \"ZZ\", found \"AB12\""},
        {"expect-no-pref ClassCode\n",
         "test.script:1: expect-no-pref: expected no key \"ClassCode\", found it holding \"AB12\""},
        {"expect-log \"Checking swear count\"\n",
         "test.script:1: expect-log: expected a log line containing \"Checking swear count\""},
        {"expect-active //nowhere true\n", "test.script:1: expect-active: no object matches //nowhere"},
        {"expect-active //submitButton true\n", "test.script:1: expect-active: 2 objects match //submitButton"},
        {"frames many\n", "test.script:1: frames: expected a frame count, found \"many\""},
        {"frames\n", "test.script:1: frames: expected frames N but the line has 0 arguments"},
        {"if-active //classPanel true expect-pref ClassCode ZZ\n",
         "test.script:1: if-active: expect-pref: expected key \"ClassCode\" to hold \"ZZ\", found \"AB12\""},
        {"if-active //nowhere true frames 1\n", "test.script:1: if-active: no object matches //nowhere"},
        {"if-active //classPanel yes frames 1\n", "test.script:1: if-active: expected true or false, found \"yes\""},
        {"if-active //classPanel true\n", "test.script:1: if-active: expected if-active PATH true|false STEP..."},
        {"if-active //classPanel true wiggle\n", "test.script:1: if-active: wiggle: unknown step"},
    };
    for (const Case& c : cases) {
        ScriptResult result = Run(c.script);
        EXPECT_FALSE(result.passed) << c.script;
        // Only the beginning has to match, so the case with two submit buttons can leave out the
        // list of paths that follows.
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << "got: " << result.message;
    }
}

// The stepping form a browser page drives: each Resume runs until the script waits or its slice is
// used up, and the next one goes on from exactly there.
TEST_F(ScriptDriverTest, ASliceEndsWhereTheScriptWaitsAndTheNextResumeGoesOnFromThere) {
    ScriptDriver driver(engine.Get(), nullptr, {});
    driver.Start("t", "frames 3\nwait-active //namePanel 5\nexpect-active //namePanel true\nframes 2\n");
    const auto frameCount = [&] { return engine->Time().FrameCount(); };
    engine::SceneObject* namePanel = FindByPath(engine->Scenes(), "//namePanel").object;
    const auto start = frameCount();
    // No time at all: one frame a slice.
    for (int i = 1; i <= 3; ++i) {
        // Resume returns false while the script has more to do. Even with no time to spend it runs
        // one frame, so three calls use up \"frames 3\" and a caller with tiny slices still gets
        // ahead.
        EXPECT_FALSE(driver.Resume(Clock::duration::zero()));
        EXPECT_EQ(frameCount(), start + i);
    }
    // The panel does not show by itself: the script rests between frames, nothing runs between slices.
    EXPECT_FALSE(driver.Resume());
    // The script has now reached wait-active and rests there, because the panel is still off.
    EXPECT_FALSE(driver.Finished());
    const auto waiting = frameCount();
    EXPECT_GT(driver.WakeAt(), Clock::now() - std::chrono::seconds(1));
    EXPECT_EQ(frameCount(), waiting);
    namePanel->SetActive(true);
    // WakeAt tells the caller when the waiting step wants to look again, so sleeping until then is
    // enough for the next Resume to see the panel.
    std::this_thread::sleep_until(driver.WakeAt());
    EXPECT_TRUE(driver.Resume());
    EXPECT_TRUE(driver.Result().passed) << driver.Result().message;
    // The two frames come from the last step, so noticing the panel and checking it cost none.
    EXPECT_EQ(frameCount(), waiting + 2);

    // A long script in many short slices keeps no more than its current step.
    std::string many;
    // This makes 40000 steps, far more than one slice of 200 microseconds is meant to hold.
    for (int i = 0; i < 20000; ++i) many += "expect-active //namePanel true\nframes 1\n";
    // A driver that has finished can be started again with another script, and its earlier result
    // no longer counts.
    driver.Start("long", many);
    // Starts at 1 because the loop does not count the last Resume, the one that returns true.
    int slices = 1;
    while (!driver.Resume(std::chrono::microseconds(200))) ++slices;
    EXPECT_TRUE(driver.Result().passed) << driver.Result().message;
    EXPECT_GT(slices, 1);
    driver.Start("failing", "frames 2\nexpect-scene Menu\nframes 5\n");
    EXPECT_TRUE(driver.Resume());
    EXPECT_EQ(driver.Result().message, "failing:2: expect-scene: expected active scene \"Menu\", found \"Test\"");
}

TEST_F(ScriptDriverTest, ExpectLogSeesLinesWrittenSinceTheStart) {
    ScriptDriver driver(engine.Get(), nullptr, {});
    // Capture has to begin before the line is logged. Run then searches what was captured before
    // it was called, so it must not clear those lines.
    driver.StartLogCapture();
    engine::Log::Info("Class Not Found");
    EXPECT_TRUE(driver.Run("t", "expect-log \"Not Found\"\n").passed);
}

TEST_F(ScriptDriverTest, DumpWritesTheObjectTreeAsJson) {
    auto path = std::filesystem::temp_directory_path() / ("mindlab-dump-" + std::to_string(getpid()) + ".json");
    // A name that is not UTF-8 is written with a replacement character, not thrown over.
    engine.CreateObject("half\xe2\x82");
    ASSERT_TRUE(Run("dump " + path.string() + "\n").passed);
    std::ifstream in(path);
    auto tree = nlohmann::json::parse(in);
    // The content is already parsed, so the file can go before the checks and is not left behind
    // when one fails.
    std::filesystem::remove(path);
    // The dump is a list of scenes, each with its roots in the order they were made, so Canvas
    // comes before the object added above. Using at() makes a missing entry throw and fail the
    // test.
    const auto& canvas = tree.at(0).at("roots").at(0);
    EXPECT_EQ(canvas.at("name"), "Canvas");
    EXPECT_EQ(canvas.at("children").at(1).at("path"), "Canvas/namePanel");
    EXPECT_EQ(canvas.at("children").at(1).at("active"), false);
    EXPECT_EQ(tree.at(0).at("roots").at(1).at("name"), "half\xef\xbf\xbd");
}

TEST(ScriptRun, TheBinaryExitsZeroOnAPassingScriptAndOneOnAFailingOne) {
    auto folder = std::filesystem::temp_directory_path() / ("mindlab-script-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the program is started with the returned path.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    std::string pass = write("pass.script", "frames 5\nexpect-no-pref ClassCode\n");
    std::string fail = write("fail.script", "frames 1\nexpect-pref ClassCode AB12\n");
    // SDL's dummy drivers let the program start on a machine without a screen or sound device.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::string data = (folder / "data").string();

    // Both runs use the same data folder. The first finds no ClassCode and stores none, so the
    // second, which expects one, has to fail.
    auto passed = support::RunProcess(support::MindlabBinary(), {"--headless", "--script", pass, "--data-dir", data}, env);
    EXPECT_EQ(passed.exitCode, 0) << passed.err;
    auto failed = support::RunProcess(support::MindlabBinary(), {"--headless", "--script", fail, "--data-dir", data}, env);
    EXPECT_EQ(failed.exitCode, 1);
    // The message starts with the script path as given on the command line, and goes to standard
    // error.
    EXPECT_NE(failed.err.find(fail + ":2: expect-pref: expected key \"ClassCode\" to hold \"AB12\", found no such key"),
              std::string::npos)
        << failed.err;
    std::filesystem::remove_all(folder);
}
