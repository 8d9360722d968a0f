// Runs a script of steps against the running app: advancing frames, input, and checks of texts,
// scenes, stored keys and log lines. The first failed step stops the run with a message that names
// its line, what was expected and what was found.
#pragma once

#include "script/ScriptAnswers.h"
#include "script/ScriptParser.h"

#include <filesystem>
#include <memory>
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
    ScriptResult Run(const std::string& scriptName, const std::string& source);

private:
    engine::Engine& engine;
    ScriptUi* ui;
    std::filesystem::path screenshotDir;
    engine::MemoryLogSink* logSink = nullptr;
    ScriptAnswers answers;

    std::string RunStep(const ScriptStep& step);
    void StepSeconds(float seconds);
    std::string RunUiStep(const ScriptStep& step);
    std::string ExpectText(const ScriptStep& step);
    std::string ExpectActive(const ScriptStep& step);
    std::string RunIf(const ScriptStep& step);
    std::string Answer(const ScriptStep& step);
    std::string TapPath(const std::string& path);
    std::string WaitActive(const ScriptStep& step);
    std::string ExpectPref(const ScriptStep& step);
    std::string ExpectNoPref(const ScriptStep& step);
    std::string ExpectLog(const ScriptStep& step);
    std::string Dump(const ScriptStep& step);
    std::filesystem::path OutputPath(const std::string& name) const;
};

}  // namespace script
