/*
 * Builds the OpenSSL server context in Load, which returns either a context holding a matching
 * certificate and key or an error saying which step failed.
 */
#include "server/tls/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace server {

using engine::serial::Error;
using engine::serial::Result;

namespace {

// Takes the oldest error in the thread's queue and drops the rest, so a later message does not
// report a stale one.
std::string LastError() {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

}  // namespace

Result<std::shared_ptr<TlsContext>> TlsContext::Load(const std::string& certFile, const std::string& keyFile) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context) return Error{"cannot start OpenSSL: " + LastError()};
    // Owns the context from here on, so the early returns below free it.
    std::shared_ptr<TlsContext> loaded(new TlsContext(context));
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_use_certificate_chain_file(context, certFile.c_str()) != 1) {
        return Error{"cannot read the certificate " + certFile + ": " + LastError()};
    }
    if (SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        return Error{"cannot read the key " + keyFile + ": " + LastError()};
    }
    if (SSL_CTX_check_private_key(context) != 1) {
        return Error{"the key " + keyFile + " does not belong to the certificate " + certFile};
    }
    return loaded;
}

// Drops one reference; SSL objects made from the context hold their own.
TlsContext::~TlsContext() { SSL_CTX_free(context); }

}  // namespace server
