/*
 * Finishing or destroying a request takes it off its client first, so the client's raw pointer
 * never outlives the request.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/WebClient.h"

namespace engine {

WebRequest::WebRequest(WebMethod method, std::string body) : method(method), body(std::move(body)) {}

WebRequest::~WebRequest() {
    if (client) client->Cancel(*this);
}

void WebRequest::Finish(long code, std::string errorText) {
    if (client) client->Forget(*this);
    responseCode = code;
    error = std::move(errorText);
    done = true;
}

}  // namespace engine
