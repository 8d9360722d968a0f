// The engine's HTTP client: libcurl's multi interface, stepped once per frame by the frame loop
// (Poll). Sending never blocks and no thread of ours is started; a request completes during some
// later Poll, where its task sees IsDone().
#pragma once

#include "engine/core/FrameService.h"
#include "engine/web/WebRequest.h"

#include <memory>
#include <unordered_set>

namespace engine {

class WebClient : public FrameService {
public:
    WebClient();
    // Requests still in flight complete with the error "Request aborted".
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client keeps no ownership: a request that nobody holds any more is cancelled.
    std::shared_ptr<WebRequest> Send(WebRequestParams params);
    std::shared_ptr<WebRequest> Get(std::string url, std::vector<WebHeader> headers = {});
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::vector<WebHeader> headers = {});

    // Moves every transfer on as far as it can go without waiting, and completes finished ones.
    void Poll() override;
    bool Busy() const override { return !inFlight.empty(); }

    std::size_t InFlightCount() const { return inFlight.size(); }

private:
    friend class WebRequest;
    bool Configure(WebRequest& request, const WebRequestParams& params);
    void Complete(WebRequest& request, int curlCode);
    void Cancel(WebRequest& request);

    void* multi = nullptr;  // CURLM
    std::unordered_set<WebRequest*> inFlight;
};

}  // namespace engine
