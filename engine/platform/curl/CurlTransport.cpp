#include "engine/web/WebClient.h"

#include "engine/core/Log.h"
#include "engine/web/WebErrorText.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

// A redirect may only lead to another web address, never to file:// or other schemes.
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 10;

size_t AppendToText(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A line break in a header would let its text add headers or end the request early.
bool IsSafeHeader(const WebHeader& header) {
    constexpr std::string_view BREAKS("\r\n\0", 3);
    return !header.name.empty() && header.name.find_first_of(BREAKS) == std::string::npos &&
           header.name.find(':') == std::string::npos && header.value.find_first_of(BREAKS) == std::string::npos;
}

bool HasHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const WebHeader& header) { return SameHeaderName(header.name, name); });
}

// libcurl sends "Name;" as a header with an empty value and "Name:" as "do not send Name".
curl_slist* BuildHeaderList(const std::vector<WebHeader>& headers, WebMethod method, bool& ok) {
    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) ok = false;
        if (longer) list = longer;
    };
    ok = true;
    for (const WebHeader& header : headers) {
        append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    // libcurl would add "Accept: */*" of its own.
    if (!HasHeader(headers, "Accept")) append("Accept:");
    if (method == WebMethod::Post) {
        // Without these libcurl would label the body as a form and, for large bodies, wait for a
        // "100 Continue" answer before sending it.
        if (!HasHeader(headers, "Content-Type")) append("Content-Type:");
        append("Expect:");
    }
    return list;
}

void InitialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("Web client: libcurl could not be initialised; web requests will fail.");
}

}  // namespace

WebClient::WebClient() {
    InitialiseCurlOnce();
    multi = curl_multi_init();
    if (!multi) Log::Error("Web client: could not create a libcurl multi handle; web requests will fail.");
}

WebClient::~WebClient() {
    auto pending = inFlight;
    for (WebRequest* request : pending) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request->transfer));
        request->Finish(0, std::string(REQUEST_ABORTED_TEXT));
    }
    inFlight.clear();
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, std::vector<WebHeader> headers) {
    WebRequestParams params;
    params.url = std::move(url);
    params.headers = std::move(headers);
    return Send(std::move(params));
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body, std::vector<WebHeader> headers) {
    WebRequestParams params;
    params.method = WebMethod::Post;
    params.url = std::move(url);
    params.body = std::move(body);
    params.headers = std::move(headers);
    return Send(std::move(params));
}

std::shared_ptr<WebRequest> WebClient::Send(WebRequestParams params) {
    std::shared_ptr<WebRequest> request(new WebRequest(params.method, std::move(params.body)));
    if (!multi) {
        request->Finish(0, std::string(TransportErrorText(CURLE_FAILED_INIT)));
        return request;
    }
    if (!Configure(*request, params)) return request;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request->transfer)) != CURLM_OK) {
        request->Finish(0, std::string(TransportErrorText(CURLE_FAILED_INIT)));
        return request;
    }
    request->client = this;
    inFlight.insert(request.get());
    return request;
}

// Sets up the transfer; on failure the request is finished with the reason and false returned.
bool WebClient::Configure(WebRequest& request, const WebRequestParams& params) {
    if (!std::all_of(params.headers.begin(), params.headers.end(), IsSafeHeader)) {
        request.Finish(0, std::string(INVALID_HEADER_TEXT));
        return false;
    }
    CURL* transfer = curl_easy_init();
    bool headersOk = false;
    curl_slist* headerList = BuildHeaderList(params.headers, params.method, headersOk);
    request.transfer = transfer;
    request.headerList = headerList;
    if (!transfer || !headersOk) {
        request.Finish(0, std::string(TransportErrorText(CURLE_OUT_OF_MEMORY)));
        return false;
    }
    CURLcode code = curl_easy_setopt(transfer, CURLOPT_URL, params.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &request.responseText);
    curl_easy_setopt(transfer, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(transfer, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!params.caBundlePath.empty()) curl_easy_setopt(transfer, CURLOPT_CAINFO, params.caBundlePath.c_str());
    if (params.connectTimeout.count() > 0) {
        curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(params.connectTimeout.count()));
    }
    if (params.timeout.count() > 0) curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(params.timeout.count()));
    if (params.method == WebMethod::Post) {
        curl_easy_setopt(transfer, CURLOPT_POST, 1L);
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(transfer, CURLOPT_HTTPGET, 1L);
    }
    if (code != CURLE_OK) {
        request.Finish(0, std::string(TransportErrorText(code)));
        return false;
    }
    return true;
}

void WebClient::Poll() {
    if (!multi || inFlight.empty()) return;
    int running = 0;
    CURLMcode code = curl_multi_perform(static_cast<CURLM*>(multi), &running);
    if (code != CURLM_OK) Log::Error(fmt::format("Web client: {}", curl_multi_strerror(code)));
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message is gone once its transfer leaves the multi handle, so read it first.
        CURL* transfer = message->easy_handle;
        int result = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(transfer, CURLINFO_PRIVATE, &owner);
        Complete(*reinterpret_cast<WebRequest*>(owner), result);
    }
}

void WebClient::Complete(WebRequest& request, int curlCode) {
    CURL* transfer = static_cast<CURL*>(request.transfer);
    long status = 0;
    curl_easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer);
    inFlight.erase(&request);
    std::string error;
    if (curlCode != CURLE_OK) {
        error = TransportErrorText(curlCode);
    } else if (status >= 400) {
        error = HttpStatusErrorText(status);
    }
    request.Finish(status, std::move(error));
}

void WebClient::Cancel(WebRequest& request) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request.transfer));
    inFlight.erase(&request);
    request.client = nullptr;
}

}  // namespace engine
