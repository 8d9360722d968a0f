// `mindlab-server make-cert [NAME...]`: writes a self-signed certificate and its key for the names
// the server is reached by (the machine's own name, localhost and the loopback addresses always),
// to the files of --tls-cert and --tls-key, or else into the data folder, and says how to use them.
#pragma once

#include "server/app/ServerSettings.h"

#include <cstdio>
#include <string>
#include <vector>

namespace server {

class MakeCertCommand {
public:
    static constexpr const char* CERT_FILE = "server-cert.pem";
    static constexpr const char* KEY_FILE = "server-key.pem";

    static int Run(const ServerSettings& settings, const std::vector<std::string>& names, std::FILE* out,
                   std::FILE* err);
};

}  // namespace server
