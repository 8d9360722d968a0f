// The mindlab executable: parses the command line and hands over to the runner.
#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "app/ExperimentsCommand.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Skips the program name, which ParseCommandLine does not expect.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app::ParsedCommandLine parsed = app::ParseCommandLine(arguments);
    if (parsed.exit) {
        // Help and version text has code 0 and goes to stdout, where it can be piped; complaints
        // go to stderr.
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const app::AppOptions& options = parsed.options;
    // The experiments commands return from here, so they need no engine, display or config file.
    if (options.command != app::AppCommand::Run) {
        app::ExperimentsCommandArgs args{options.command == app::AppCommand::ExperimentsExport
                                              ? app::ExperimentsAction::Export
                                              : app::ExperimentsAction::Import,
                                          options.dataDir, options.importFile};
        return app::RunExperimentsCommand(args, std::cout, std::cerr);
    }
    // Creating the runner starts the clock for its first-frame message.
    app::AppRunner runner(options);
    return runner.Run();
}
