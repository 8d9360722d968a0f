// The mindlab-server command line: serve (the default), add-teacher NAME, export-csv CLASS.
#pragma once

namespace server {

class ServerCommand {
public:
    static int Main(int argc, char** argv);
};

}  // namespace server
