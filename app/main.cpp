// The mindlab executable: parses the command line and hands over to the runner.
#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "game/search/ExperimentsCommand.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app::ParsedCommandLine parsed = app::ParseCommandLine(arguments);
    if (parsed.exit) {
        // A zero exit code sends the message to stdout, so that it can be piped; other codes send
        // it to stderr.
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const app::AppOptions& options = parsed.options;
    // Commands other than Run finish here without an AppRunner being built. Whatever is neither
    // Run nor ExperimentsExport is treated as an import, so a new command needs its own branch
    // before this one.
    if (options.command != app::AppCommand::Run) {
        game::ExperimentsCommandArgs args{options.command == app::AppCommand::ExperimentsExport
                                              ? game::ExperimentsAction::Export
                                              : game::ExperimentsAction::Import,
                                          options.dataDir, options.importFile};
        return game::RunExperimentsCommand(args, std::cout, std::cerr);
    }
    app::AppRunner runner(options);
    return runner.Run();
}
