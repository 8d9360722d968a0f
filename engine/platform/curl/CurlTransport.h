// Web requests over libcurl's multi interface: every transfer moves on in Poll without waiting,
// and no thread of ours is started. Only http and https are spoken, redirects included;
// certificates are always verified.
#pragma once

#include "engine/web/WebTransport.h"

#include <unordered_map>

namespace engine {

class CurlTransport final : public WebTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(WebRequest& request, const WebRequestParams& params) override;
    void Poll() override;
    void Cancel(WebRequest& request) override;

private:
    struct Transfer {
        void* easy = nullptr;     // CURL
        void* headers = nullptr;  // curl_slist
    };

    bool Configure(WebRequest& request, const WebRequestParams& params, Transfer& transfer);
    void Complete(WebRequest& request, int curlCode);
    void Release(WebRequest& request);

    void* multi = nullptr;  // CURLM
    std::unordered_map<WebRequest*, Transfer> transfers;
};

}  // namespace engine
