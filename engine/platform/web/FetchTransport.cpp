/*
 * Runs web requests through the page, each known there by an integer id. Start hands a request
 * over and records it in pending, Poll asks for the state of each and finishes those that are
 * done, and Cancel or the destructor tells the page to drop them. The map holds plain pointers, so
 * a request must outlive its entry.
 */
#include "engine/platform/web/FetchTransport.h"

#include "engine/platform/web/WebImports.h"
#include "engine/web/WebErrorText.h"

#include <string>
#include <vector>

namespace engine {

namespace {
// The failure kinds the page reports, in the texts every transport uses.
std::string FailureText(int kind) {
    switch (kind) {
    case 1: return std::string(CANNOT_CONNECT_TEXT);
    case 2: return std::string(REQUEST_TIMEOUT_TEXT);
    case 3: return std::string(MALFORMED_URL_TEXT);
    default: return std::string(UNKNOWN_NETWORK_ERROR_TEXT);
    }
}
}  // namespace

FetchTransport::~FetchTransport() {
    for (auto& [id, request] : pending) mindlab_fetch_cancel(id);
}

void FetchTransport::Start(WebRequest& request, const WebRequestParams& params) {
    // A malformed address finishes at once and never enters pending.
    if (!params.url.starts_with("http://") && !params.url.starts_with("https://")) {
        return Finish(request, 0, std::string(MALFORMED_URL_TEXT));
    }
    // Headers go as "name: value" lines, in the order given.
    std::string headers;
    for (const WebHeader& header : params.headers) headers += header.name + ": " + header.value + "\n";
    const int id = nextId++;
    const std::string& body = BodyOf(request);
    const bool post = params.method == WebMethod::Post;
    mindlab_fetch_start(id, post, params.url.data(), static_cast<int>(params.url.size()), headers.data(),
                        static_cast<int>(headers.size()), body.data(), post ? static_cast<int>(body.size()) : 0,
                        static_cast<int>(params.timeout.count()));
    pending[id] = &request;
}

void FetchTransport::Poll() {
    std::vector<int> ids;
    // The ids are copied first because the loop below erases from pending, which would invalidate
    // an iterator standing on the erased entry.
    for (auto& [id, request] : pending) ids.push_back(id);
    for (int id : ids) {
        int status = 0;
        int length = 0;
        const int state = mindlab_fetch_state(id, &status, &length);
        if (state == 0) continue;
        WebRequest* request = pending[id];
        pending.erase(id);
        if (state == 2) {
            mindlab_fetch_cancel(id);
            // In state 2 the status holds the failure kind, not an HTTP code.
            Finish(*request, 0, FailureText(status));
            continue;
        }
        std::string& text = ResponseTextOf(*request);
        // The page writes the body straight into this buffer, so it must have the reported length
        // before the take.
        text.resize(static_cast<std::size_t>(length));
        mindlab_fetch_take(id, text.data());
        // An HTTP error is still an answer: a 404 finishes with its body, its status and an error
        // text, a 200 with an empty error.
        Finish(*request, status, status >= 400 ? HttpStatusErrorText(status) : std::string());
    }
}

void FetchTransport::Cancel(WebRequest& request) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->second != &request) continue;
        mindlab_fetch_cancel(it->first);
        pending.erase(it);
        return;
    }
}

}  // namespace engine
