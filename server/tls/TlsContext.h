// The server's side of HTTPS: an OpenSSL context with the certificate and key of the settings,
// TLS 1.2 and newer only. Made once at start-up, shared by every connection.
#pragma once

#include "engine/serial/Result.h"

#include <memory>
#include <string>

struct ssl_ctx_st;

namespace server {

class TlsContext {
public:
    static engine::serial::Result<std::shared_ptr<TlsContext>> Load(const std::string& certFile,
                                                                    const std::string& keyFile);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    ssl_ctx_st* Get() const { return context; }

private:
    explicit TlsContext(ssl_ctx_st* context) : context(context) {}
    ssl_ctx_st* context;
};

}  // namespace server
