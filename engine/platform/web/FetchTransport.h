// Web requests through the browser's fetch, polled each frame as the desktop's libcurl transfers
// are: the page runs each fetch and keeps its answer until the poll takes it. The page's origin
// rules apply (the app's services default to the page's own origin). Failures carry the same
// texts as on the desktop.
#pragma once

#include "engine/web/WebTransport.h"

#include <unordered_map>

namespace engine {

class FetchTransport final : public WebTransport {
public:
    ~FetchTransport() override;
    void Start(WebRequest& request, const WebRequestParams& params) override;
    void Poll() override;
    void Cancel(WebRequest& request) override;

private:
    int nextId = 1;
    std::unordered_map<int, WebRequest*> pending;
};

}  // namespace engine
