// The mindlab executable: parses the command line and hands over to the runner.
#include "app/AppRunner.h"
#include "app/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app::ParsedCommandLine parsed = app::ParseCommandLine(arguments);
    if (parsed.exit) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    app::AppRunner runner(parsed.options);
    return runner.Run();
}
