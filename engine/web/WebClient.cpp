/*
 * Sends requests through a transport and tracks the unfinished ones by raw pointer, while callers
 * own them. Get and Post fill in parameters for Send, which checks the headers, records the
 * request and starts it. The transport then finishes it, at once or during Poll, and Forget takes
 * it off the set. A request destroyed early comes back through Cancel instead.
 */
#include "engine/web/WebClient.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/web/WebErrorText.h"
#include "engine/web/WebTransport.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// A line break in a header would let its text add headers or end the request early.
bool IsSafeHeader(const WebHeader& header) {
    // The explicit length keeps the NUL in the set; without it the view would end after "\r\n".
    constexpr std::string_view BREAKS("\r\n\0", 3);
    return !header.name.empty() && header.name.find_first_of(BREAKS) == std::string::npos &&
           header.name.find(':') == std::string::npos &&
           header.value.find_first_of(BREAKS) == std::string::npos;
}

}  // namespace

namespace {
// The engine's client. It goes with the engine's parts, after the engine has stopped polling.
struct EngineWebClient {
    std::unique_ptr<WebClient> client;
};
}  // namespace

WebClient& WebClient::Of(Engine& engine) {
    // A reference to the engine's own slot, so the client made below is stored there and
    // registered as a service just once.
    std::unique_ptr<WebClient>& client = engine.Parts().Get<EngineWebClient>().client;
    if (!client) {
        client = std::make_unique<WebClient>(Platform::Of(engine).MakeWebTransport());
        engine.AddService(*client);
    }
    return *client;
}

WebClient::WebClient() : WebClient(Platform::Current().MakeWebTransport()) {}

WebClient::WebClient(std::unique_ptr<WebTransport> transport) : transport(std::move(transport)) {}

WebClient::~WebClient() {
    // Finish calls Forget, which erases from inFlight, so the loop walks a copy. Forget also
    // clears the request's client pointer, so a request that outlives this client won't call back
    // into it.
    auto pending = inFlight;
    for (WebRequest* request : pending) {
        transport->Cancel(*request);
        request->Finish(0, std::string(REQUEST_ABORTED_TEXT));
    }
    inFlight.clear();
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, std::vector<WebHeader> headers) {
    WebRequestParams params;
    params.url = std::move(url);
    params.headers = std::move(headers);
    params.timeout = requestTimeout;
    return Send(std::move(params));
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body,
                                            std::vector<WebHeader> headers) {
    WebRequestParams params;
    params.method = WebMethod::Post;
    params.url = std::move(url);
    params.body = std::move(body);
    params.headers = std::move(headers);
    params.timeout = requestTimeout;
    return Send(std::move(params));
}

std::shared_ptr<WebRequest> WebClient::Send(WebRequestParams params) {
    // The constructor is private to WebRequest's friends, which rules out make_shared. The body
    // moves into the request, so params.body is no longer usable below.
    std::shared_ptr<WebRequest> request(new WebRequest(params.method, std::move(params.body)));
    if (!std::all_of(params.headers.begin(), params.headers.end(), IsSafeHeader)) {
        // No client is set yet, so Finish skips Forget, and the caller gets a request that is
        // already done and never reached the transport.
        request->Finish(0, std::string(INVALID_HEADER_TEXT));
        return request;
    }
    // In flight before the transport starts: a request it cannot start finishes at once.
    request->client = this;
    inFlight.insert(request.get());
    if (params.caBundlePath.empty()) params.caBundlePath = defaultCaBundle;
    transport->Start(*request, params);
    return request;
}

void WebClient::Poll() {
    if (!inFlight.empty()) transport->Poll();
}

// Called from the request's destructor: the transport must drop its transfer before the memory
// goes.
void WebClient::Cancel(WebRequest& request) {
    transport->Cancel(request);
    Forget(request);
}

void WebClient::Forget(WebRequest& request) {
    inFlight.erase(&request);
    request.client = nullptr;
}

}  // namespace engine
