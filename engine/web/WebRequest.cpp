/*
 * Holds a request's result and its libcurl handles; Finish and the destructor both end in
 * ReleaseTransfer, which nulls the handles so that a second call does nothing.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/WebClient.h"

#include <curl/curl.h>

namespace engine {

WebRequest::WebRequest(WebMethod method, std::string body) : method(method), body(std::move(body)) {}

WebRequest::~WebRequest() {
    if (client) client->Cancel(*this);
    ReleaseTransfer();
}

void WebRequest::Finish(long code, std::string errorText) {
    responseCode = code;
    error = std::move(errorText);
    done = true;
    // The destructor calls Cancel only while this is set, so a finished request skips it.
    client = nullptr;
    ReleaseTransfer();
}

void WebRequest::ReleaseTransfer() {
    if (transfer) curl_easy_cleanup(static_cast<CURL*>(transfer));
    // libcurl does not copy the header list, so it is freed only after the easy handle that uses
    // it.
    if (headerList) curl_slist_free_all(static_cast<curl_slist*>(headerList));
    transfer = nullptr;
    headerList = nullptr;
}

}  // namespace engine
