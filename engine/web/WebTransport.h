// How the web client's requests travel: libcurl on the desktop, the browser's fetch in a page. The
// client checks what is sent and keeps the requests in flight; a transport moves their bytes and,
// during some Poll (or at once when a request cannot start), finishes each with its status and
// error text, the same texts on every platform (WebErrorText.h).
#pragma once

#include "engine/web/WebRequest.h"

#include <string>

namespace engine {

class WebTransport {
public:
    virtual ~WebTransport() = default;

    // Starts sending the request (its body is the request's own).
    virtual void Start(WebRequest& request, const WebRequestParams& params) = 0;
    // Moves every transfer on as far as it can go without waiting, and finishes completed ones.
    virtual void Poll() = 0;
    // Drops the transfer of a request that is no longer wanted, without finishing it.
    virtual void Cancel(WebRequest& request) = 0;

protected:
    // status 0: no response arrived. error "" on success.
    static void Finish(WebRequest& request, long status, std::string error) {
        request.Finish(status, std::move(error));
    }
    static const std::string& BodyOf(const WebRequest& request) { return request.body; }
    static std::string& ResponseTextOf(WebRequest& request) { return request.responseText; }
};

}  // namespace engine
