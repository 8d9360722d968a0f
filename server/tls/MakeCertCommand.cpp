/*
 * Settles where the certificate and key go, has TlsCertificate write them, and prints either the
 * reason for a failure or how to use the files.
 */
#include "server/tls/MakeCertCommand.h"

#include "server/tls/TlsCertificate.h"

#include <filesystem>

namespace server {

int MakeCertCommand::Run(const ServerSettings& settings, const std::vector<std::string>& names, std::FILE* out,
                         std::FILE* err) {
    const std::filesystem::path folder(settings.dataDir);
    // Each path falls back on its own: with only tlsCert set, the certificate goes there and the
    // key still goes to server-key.pem in the data folder.
    const std::filesystem::path cert = settings.tlsCert.empty() ? folder / CERT_FILE : std::filesystem::path(settings.tlsCert);
    const std::filesystem::path key = settings.tlsKey.empty() ? folder / KEY_FILE : std::filesystem::path(settings.tlsKey);
    if (engine::serial::Status written = TlsCertificate::Write(names, cert, key); !written) {
        std::fprintf(err, "make-cert: %s\n", written.ErrorMessage().c_str());
        return 1;
    }
    std::fprintf(out,
                 "Wrote the certificate %s and its key %s (readable by you only).\n"
                 "Serve HTTPS with: mindlab-server --tls-cert %s --tls-key %s\n"
                 "The app trusts it with ca_bundle = \"%s\" in [services] of its config; a browser once the "
                 "certificate is imported.\n",
                 cert.c_str(), key.c_str(), cert.c_str(), key.c_str(), cert.c_str());
    return 0;
}

}  // namespace server
