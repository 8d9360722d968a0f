// A self-signed certificate for a school without one of its own: an ECDSA P-256 key and a
// certificate for the names and addresses the server is reached by (localhost, 127.0.0.1 and ::1
// are always in), good for two years. The app trusts it through its ca_bundle setting, a browser
// once the teacher has imported it.
#pragma once

#include "engine/serial/Result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace server {

class TlsCertificate {
public:
    static constexpr int DAYS = 730;

    // Writes the certificate and its key in PEM; the key file is readable by its owner only.
    static engine::serial::Status Write(const std::vector<std::string>& names, const std::filesystem::path& certFile,
                                        const std::filesystem::path& keyFile);
};

}  // namespace server
