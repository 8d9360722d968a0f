// `mindlab-server demo-class STUDENTS`: fills the class "Demo" with that many simulated students
// (12 is the usual) by running the app binary against the server these settings name, which must
// be running. The binary is the one beside the server, or MINDLAB_APP.
#pragma once

#include "server/app/ServerContext.h"

#include <cstdio>
#include <string>

namespace server {

class DemoClassCommand {
public:
    static constexpr const char* APP_VARIABLE = "MINDLAB_APP";

    static int Run(ServerContext& context, const std::string& students, std::FILE* out, std::FILE* err);
};

}  // namespace server
