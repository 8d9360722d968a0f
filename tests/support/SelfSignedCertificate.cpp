/*
 * Runs openssl through the shell, writing into the already built temp folder; a failed command
 * leaves IsValid() false instead of throwing, and -nodes avoids a passphrase prompt.
 */
#include "tests/support/SelfSignedCertificate.h"

#include <cstdlib>

namespace support {

SelfSignedCertificate::SelfSignedCertificate() {
    std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                          " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
                          " -keyout '" + KeyPath() + "' -out '" + CertificatePath() + "' >/dev/null 2>&1";
    valid = std::system(command.c_str()) == 0;
}

}  // namespace support
