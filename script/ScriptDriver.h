// Runs a script of steps against the running app: advancing frames, input, and checks of texts,
// scenes, stored keys and log lines. The first failed step stops the run with a message that names
// its line, what was expected and what was found. A script runs in slices: Start, then Resume
// until it has ended, each time no sooner than WakeAt. A step that waits for the world (a service's
// answer, real time to pass) ends a slice early, so that the desktop can sleep and a browser page
// can go back to its event loop, where the answers of its requests arrive; Run is the desktop's
// loop of these.
#pragma once

#include "script/ScriptAnswers.h"
#include "script/ScriptParser.h"
#include "script/StepTask.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class MemoryLogSink;
}  // namespace engine

namespace script {

class ScriptUi;

struct ScriptResult {
    bool passed = true;
    std::string message;  // for a failure: "FILE:LINE: ..." with what was expected and found
};

class ScriptDriver {
public:
    ScriptDriver(engine::Engine& engine, ScriptUi* ui, std::filesystem::path screenshotDir);
    ~ScriptDriver();

    // Starts recording log lines; call before the app's first frame so expect-log sees them all.
    void StartLogCapture();

    void Start(const std::string& scriptName, const std::string& source);
    // Runs the script on until it ends or waits; true once it has ended (Result says how). A slice
    // also ends once the time given has been used up.
    bool Resume(std::optional<Clock::duration> slice = std::nullopt);
    Clock::time_point WakeAt() const { return runner.WakeAt(); }
    bool Finished() const { return finished; }
    const ScriptResult& Result() const { return result; }
    // The whole script, sleeping whenever it waits.
    ScriptResult Run(const std::string& scriptName, const std::string& source);

private:
    engine::Engine& engine;
    ScriptUi* ui;
    std::filesystem::path screenshotDir;
    engine::MemoryLogSink* logSink = nullptr;
    ScriptAnswers answers;
    std::string scriptName;
    ParsedScript script;
    StepRunner runner;
    bool finished = true;
    ScriptResult result;

    StepTask RunAll();
    StepTask RunStep(const ScriptStep& step);
    // Goes on at the time given, or at once when it has come and the slice is not used up.
    Pause Until(Clock::time_point time);
    StepTask Frames(long count);
    StepTask StepSeconds(float seconds);
    std::string RunUiStep(const ScriptStep& step);
    std::string ExpectText(const ScriptStep& step);
    std::string ExpectActive(const ScriptStep& step);
    StepTask RunIf(const ScriptStep& step);
    StepTask Answer(const ScriptStep& step);
    std::string TapPath(const std::string& path);
    StepTask WaitActive(const ScriptStep& step);
    std::string ExpectPref(const ScriptStep& step);
    std::string ExpectNoPref(const ScriptStep& step);
    std::string ExpectLog(const ScriptStep& step);
    std::string Dump(const ScriptStep& step);
    std::filesystem::path OutputPath(const std::string& name) const;
};

}  // namespace script
