// A command of mindlab-server besides serving, such as add-teacher NAME: it gets one argument,
// the settings, and the open store, and returns the exit status. Commands are listed by
// Subcommands() and take the same --config, --data-dir and --database as the server.
#pragma once

#include "server/app/ServerContext.h"

#include <functional>
#include <string>
#include <vector>

namespace server {

struct Subcommand {
    std::string name;
    std::string description;
    std::string argumentName;
    std::string argumentDescription;
    std::function<int(ServerContext& context, const std::string& argument)> run;
};

std::vector<Subcommand> Subcommands();

}  // namespace server
