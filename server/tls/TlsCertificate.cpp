/*
 * Builds a key and a certificate signed with that same key in memory, then writes both as PEM
 * files. Write gathers the names, SelfSigned fills in and signs the certificate, and WritePem puts
 * each file in place by a rename. No file is touched until both the key and the certificate exist,
 * so a failure to make them leaves earlier files as they were.
 */
#include "server/tls/TlsCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace server {

using engine::serial::Error;
using engine::serial::Status;

namespace {

// Turns an OpenSSL free function into a deleter type without state, so the early returns below
// need no cleanup of their own.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* pointer) const { Free(pointer); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;

bool IsAddress(const std::string& name) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, name.c_str(), bytes) == 1 || inet_pton(AF_INET6, name.c_str(), bytes) == 1;
}

// Gives the list in OpenSSL's syntax: localhost and ::1 become DNS:localhost,IP:::1. Clients match
// an address against IP entries, so the two kinds must be told apart.
std::string AltNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ",";
        text += (IsAddress(name) ? "IP:" : "DNS:") + name;
    }
    return text;
}

// The certificate stands as both issuer and subject, as it signs itself. The value "hash" is
// worked out from the subject's public key, so that key must be set before the call.
bool AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Needs at least one name, as the first becomes the common name; Write ensures this by adding
// localhost. Returns null when an extension or the signature fails.
Certificate SelfSigned(EVP_PKEY* key, const std::vector<std::string>& names) {
    Certificate certificate(X509_new());
    if (!certificate) return nullptr;
    X509* cert = certificate.get();
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;  // a positive serial number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    // Versions count from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    // Valid from an hour ago, so a client whose clock runs a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(cert), static_cast<long>(TlsCertificate::DAYS) * 24 * 60 * 60);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("mindlab class server"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(names.front().c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, subject);
    const bool extended = AddExtension(cert, NID_subject_alt_name, AltNames(names)) &&
                          AddExtension(cert, NID_basic_constraints, "critical,CA:FALSE") &&
                          AddExtension(cert, NID_key_usage, "critical,digitalSignature") &&
                          AddExtension(cert, NID_ext_key_usage, "serverAuth") &&
                          AddExtension(cert, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the fields set above.
    if (!extended || X509_sign(cert, key, EVP_sha256()) == 0) return nullptr;
    return certificate;
}

// Writes to a .new file beside the target and then renames it, so a reader finds the old file or
// the whole new one, not a part.
Status WritePem(const std::filesystem::path& file, mode_t mode, const std::function<bool(std::FILE*)>& write) {
    const std::string temporary = file.string() + ".new";
    // A newly created file is open to its owner only, even before chmod runs. The mask belongs to
    // the whole process, so it is put back at once.
    const mode_t previous = umask(0077);
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    umask(previous);
    if (!out) return Error{"cannot write " + temporary};
    const bool written = write(out);
    // Buffered data may be written only on closing, so a full disk can first show up here.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || chmod(temporary.c_str(), mode) != 0 ||
        std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return Error{"cannot write " + file.string()};
    }
    return {};
}

}  // namespace

Status TlsCertificate::Write(const std::vector<std::string>& extraNames, const std::filesystem::path& certFile,
                             const std::filesystem::path& keyFile) {
    std::vector<std::string> names;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && *host) names.emplace_back(host);
    for (const std::string& name : extraNames) names.push_back(name);
    for (const char* local : {"localhost", "127.0.0.1", "::1"}) names.emplace_back(local);
    std::vector<std::string> unique;
    for (const std::string& name : names) {
        if (!name.empty() && std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
    }
    Key key(EVP_EC_gen("P-256"));
    if (!key) return Error{"cannot make a key"};
    Certificate certificate = SelfSigned(key.get(), unique);
    if (!certificate) return Error{"cannot make the certificate"};
    std::error_code ignored;
    for (const auto& file : {certFile, keyFile}) {
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // The key goes first; if that fails, the certificate file is left alone.
    if (Status key_written = WritePem(keyFile, 0600, [&](std::FILE* out) {
            return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
        });
        !key_written) {
        return key_written;
    }
    return WritePem(certFile, 0644, [&](std::FILE* out) { return PEM_write_X509(out, certificate.get()) == 1; });
}

}  // namespace server
