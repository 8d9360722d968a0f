#include "server/app/ServerCommand.h"

#include <cstdio>

namespace server {

int ServerCommand::Main(int, char**) {
    std::puts("mindlab-server " MINDLAB_VERSION);
    return 0;
}

}  // namespace server
