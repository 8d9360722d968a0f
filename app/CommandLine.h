// The mindlab command line: how the app is started (window or headless, script, seed, frame time,
// data folder, config file, size, screenshot folder) and the experiments subcommands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AppCommand { Run, ExperimentsExport, ExperimentsImport };

struct AppOptions {
    AppCommand command = AppCommand::Run;
    bool headless = false;
    std::string scriptFile;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<float> fixedDeltaTime;
    std::string dataDir;
    std::string configFile;
    int width = 1280;
    int height = 720;
    std::string screenshotDir;
    std::string frameLog;  // CSV of every audited frame; empty: none
    bool checkPartialFrames = false;  // compare every partial frame with the whole frame
    std::optional<long> frames;
    std::string importFile;
};

struct ParsedCommandLine {
    AppOptions options;
    bool exit = false;  // help was printed or the arguments were wrong
    int exitCode = 0;
    std::string message;  // what to print before exiting
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
