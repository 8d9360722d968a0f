// The mindlab-server command line:
//   mindlab-server [--listen ADDR:PORT] [--data-dir DIR] [--database URL] [--config FILE]
// serves until SIGTERM or SIGINT; the commands of Subcommands() run once and exit.
#pragma once

#include <string>
#include <vector>

namespace server {

class ServerCommand {
public:
    static int Main(int argc, char** argv);
};

}  // namespace server
