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

class Engine;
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

    // This engine's client, on its platform's transport, made on first use and polled by the
    // engine once per frame in its services phase from then on.
    static WebClient& Of(Engine& engine);

    // The client keeps no ownership: a request that nobody holds any more is cancelled.
    std::shared_ptr<WebRequest> Send(WebRequestParams params);
    std::shared_ptr<WebRequest> Get(std::string url, std::vector<WebHeader> headers = {});
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::vector<WebHeader> headers = {});

    // The whole-request time-out of what Get and Post send: WebRequestParams::DEFAULT_TIMEOUT
    // unless set, so that a test of a server that never answers need not wait half a minute.
    void SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout = timeout; }
    std::chrono::milliseconds RequestTimeout() const { return requestTimeout; }

    // Moves every transfer on as far as it can go without waiting, and completes finished ones.
    void Poll() override;
    bool Busy() const override { return !inFlight.empty(); }

    std::size_t InFlightCount() const { return inFlight.size(); }

    // The trusted certificates of every request that names none of its own ("" for the system's):
    // a school's own server with a self-signed certificate is trusted through this.
    void SetDefaultCaBundle(std::string path) { defaultCaBundle = std::move(path); }

private:
    friend class WebRequest;
    void Cancel(WebRequest& request);
    void Forget(WebRequest& request);

    std::unique_ptr<WebTransport> transport;
    std::unordered_set<WebRequest*> inFlight;
    std::string defaultCaBundle;
    std::chrono::milliseconds requestTimeout = WebRequestParams::DEFAULT_TIMEOUT;
};

}  // namespace engine
