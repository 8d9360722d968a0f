// Runs the app for a command line: sets up the log, the engine with its durable store and the
// game's scenes, then runs frames in a window, headless for a number of frames, or from a script.
#pragma once

#include "app/CommandLine.h"

#include <memory>

namespace engine {
class Engine;
}

namespace app {

class AppRunner {
public:
    explicit AppRunner(AppOptions options);
    ~AppRunner();

    int Run();

private:
    AppOptions options;
    std::unique_ptr<engine::Engine> engine;

    void SetUpLog(const std::string& dataPath);
    void SetUpEngine();
    bool LoadConfig();
    int RunFrames(long frames);
    int RunUntilQuit();
    int RunScript();
};

}  // namespace app
