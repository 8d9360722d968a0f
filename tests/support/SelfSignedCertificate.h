// A throw-away certificate and key for "127.0.0.1" and "localhost", made with the openssl tool
// (installed by scripts/install-deps) in a temp folder, for tests of HTTPS against LocalHttpServer.
#pragma once

#include "tests/support/TempDir.h"

#include <string>

namespace support {

class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    bool IsValid() const { return valid; }
    std::string CertificatePath() const { return dir.File("cert.pem").string(); }
    std::string KeyPath() const { return dir.File("key.pem").string(); }

private:
    TempDir dir;
    bool valid = false;
};

}  // namespace support
