// Runs the app for a command line: sets up the log, the engine with its durable store and the
// game's scenes, then runs frames in a window, headless for a number of frames, or from a script.
#pragma once

#include "app/CommandLine.h"

#include <chrono>
#include <memory>

namespace engine {
class Display;
class Engine;
}  // namespace engine

namespace app {

class AppRunner {
public:
    explicit AppRunner(AppOptions options);
    ~AppRunner();

    int Run();

private:
    AppOptions options;
    std::chrono::steady_clock::time_point created = std::chrono::steady_clock::now();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Display> display;

    void SetUpLog(const std::string& dataPath);
    void SetUpEngine();
    bool LoadConfig();
    bool OpenDisplay();
    // Logs how long the start took, from the runner's creation in main to the first frame drawn.
    void LogFirstFrame() const;
    int RunFrames(long frames);
    // The run the options ask for: a script, a number of frames, or until the window is closed.
    int RunChosen();
    int RunUntilQuit();
    int RunScript();
};

}  // namespace app
