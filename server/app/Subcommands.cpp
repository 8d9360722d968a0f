#include "server/app/Subcommand.h"

namespace server {

std::vector<Subcommand> Subcommands() { return {}; }

}  // namespace server
