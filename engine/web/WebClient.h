// The engine's HTTP client, stepped once per frame by the frame loop (Poll). Sending never blocks
// and no thread of ours is started; a request completes during some later Poll, where its task
// sees IsDone(). The bytes travel through the platform's transport (libcurl on the desktop, fetch
// in the browser).
#pragma once

#include "engine/core/FrameService.h"
#include "engine/web/WebRequest.h"

#include <memory>
#include <unordered_set>

namespace engine {

class WebTransport;

class WebClient : public FrameService {
public:
    // On the native platform's transport.
    WebClient();
    explicit WebClient(std::unique_ptr<WebTransport> transport);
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
    void Cancel(WebRequest& request);
    void Forget(WebRequest& request);

    std::unique_ptr<WebTransport> transport;
    std::unordered_set<WebRequest*> inFlight;
};

}  // namespace engine
