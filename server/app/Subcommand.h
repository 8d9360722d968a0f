// A command of mindlab-server besides serving, such as add-teacher NAME: it gets its arguments and
// flags, the settings, and (unless it works without it) the open store, and returns the exit
// status. Commands are listed by Subcommands() and take the same --config, --data-dir and
// --database as the server.
#pragma once

#include "server/app/ServerContext.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct SubcommandInput {
    std::vector<std::string> arguments;  // one when the argument is required, else none or more
    std::set<std::string> flags;         // the flags given, as "--admin"

    std::string First() const { return arguments.empty() ? std::string{} : arguments.front(); }
    bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
};

struct Subcommand {
    std::string name;
    std::string description;
    std::string argumentName;
    std::string argumentDescription;
    bool argumentRequired = true;
    std::vector<std::pair<std::string, std::string>> flags;  // name and description
    // Commands that open the store get the server's context; the others only its settings
    // (restore must put the file in place before anything opens it).
    std::function<int(ServerContext& context, const SubcommandInput& input)> run;
    std::function<int(const ServerSettings& settings, const SubcommandInput& input)> runWithoutStore;
};

std::vector<Subcommand> Subcommands();

}  // namespace server
