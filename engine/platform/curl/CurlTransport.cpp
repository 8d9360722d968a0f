/*
 * Carries web requests over one libcurl multi handle, with a map from each running request to its
 * easy handle and header list. Start configures a transfer and adds it to the multi handle, Poll
 * drives all of them and collects the finished ones, and Complete turns the outcome into a status
 * and an error text for Finish. Release is the one place that frees a transfer, and it runs before
 * Finish so the request is out of the map by then. Nothing moves between calls to Poll, so it has
 * to be called repeatedly while requests are running.
 */
#include "engine/platform/curl/CurlTransport.h"

#include "engine/core/Log.h"
#include "engine/platform/curl/CurlErrorText.h"
#include "engine/web/WebErrorText.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace {

// A redirect may only lead to another web address, never to file:// or other schemes.
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
// An eleventh redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS.
constexpr long MAX_REDIRECTS = 10;

// libcurl's write callback, called once per piece of the body as it arrives. It must return the
// number of bytes it was given: any other number makes libcurl abort the transfer with a write
// error. The length is passed to append, so zero bytes in the body are kept.
size_t AppendToText(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Header names compare without regard to case, so "accept" counts as "Accept". Names of different
// length are never equal, because both ends are given to std::equal.
bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const WebHeader& header) { return SameHeaderName(header.name, name); });
}

// libcurl sends "Name;" as a header with an empty value and "Name:" as "do not send Name".
curl_slist* BuildHeaderList(const std::vector<WebHeader>& headers, WebMethod method, bool& ok) {
    curl_slist* list = nullptr;
    // curl_slist_append returns null on failure and leaves the old list as it was. The old head is
    // therefore kept, so the caller can still free it, and ok stays false whatever later appends
    // do.
    auto append = [&](const std::string& line) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) ok = false;
        if (longer) list = longer;
    };
    ok = true;
    for (const WebHeader& header : headers) {
        // A header X-Mode with value "fast" becomes "X-Mode: fast"; with an empty value it becomes
        // "X-Mode;", because "X-Mode:" would drop the header.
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
    // The caller owns the list, also when ok is false, and must keep it until the transfer is
    // over: libcurl does not copy it.
    return list;
}

void InitialiseCurlOnce() {
    // A local static is initialised once per program, so later transports reuse the first result,
    // and a failure is logged again for each transport created.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("Web client: libcurl could not be initialised; web requests will fail.");
}

}  // namespace

CurlTransport::CurlTransport() {
    InitialiseCurlOnce();
    multi = curl_multi_init();
    if (!multi) Log::Error("Web client: could not create a libcurl multi handle; web requests will fail.");
}

CurlTransport::~CurlTransport() {
    // Release erases from transfers, which would invalidate an iterator over it, so the loop walks
    // a copy. The requests are dropped without Finish being called.
    auto pending = transfers;
    for (auto& [request, transfer] : pending) Release(*request);
    // The multi handle goes last, after every easy handle has been taken out of it.
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void CurlTransport::Start(WebRequest& request, const WebRequestParams& params) {
    if (!multi) return Finish(request, 0, std::string(CurlErrorText(CURLE_FAILED_INIT)));
    // The reference stays valid if the map grows, but not once Release has erased the entry. When
    // Configure returns false that has already happened, so transfer must not be touched after it.
    Transfer& transfer = transfers[&request];
    if (!Configure(request, params, transfer)) return;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(transfer.easy)) != CURLM_OK) {
        Release(request);
        Finish(request, 0, std::string(CurlErrorText(CURLE_FAILED_INIT)));
    }
}

// Sets up the transfer; on failure the request is finished with the reason and false returned.
bool CurlTransport::Configure(WebRequest& request, const WebRequestParams& params, Transfer& slot) {
    CURL* transfer = curl_easy_init();
    bool headersOk = false;
    curl_slist* headerList = BuildHeaderList(params.headers, params.method, headersOk);
    // Both pointers are stored before anything is checked, so that Release in fail frees whichever
    // of them was made.
    slot.easy = transfer;
    slot.headers = headerList;
    auto fail = [&](int code) {
        Release(request);
        Finish(request, 0, std::string(CurlErrorText(code)));
        return false;
    };
    if (!transfer || !headersOk) return fail(CURLE_OUT_OF_MEMORY);
    CURLcode code = curl_easy_setopt(transfer, CURLOPT_URL, params.url.c_str());
    // Poll reads this pointer back to find the request, so the request must stay at the same
    // address until it is finished or cancelled.
    curl_easy_setopt(transfer, CURLOPT_PRIVATE, &request);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &ResponseTextOf(request));
    curl_easy_setopt(transfer, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(transfer, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted; VERIFYPEER checks
    // who signed it.
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!params.caBundlePath.empty()) curl_easy_setopt(transfer, CURLOPT_CAINFO, params.caBundlePath.c_str());
    // Zero or less leaves libcurl's own connect limit in place.
    if (params.connectTimeout.count() > 0) {
        curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(params.connectTimeout.count()));
    }
    // This limit covers the whole transfer, connecting included. Without it a transfer may take
    // any length of time.
    if (params.timeout.count() > 0) curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(params.timeout.count()));
    if (params.method == WebMethod::Post) {
        const std::string& body = BodyOf(request);
        curl_easy_setopt(transfer, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so the body must stay unchanged until the transfer ends.
        // It is taken from the request rather than from params, which need not outlive this call.
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, body.data());
        // With the size given, libcurl does not look for a terminating zero, so a binary body is
        // sent whole.
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else {
        curl_easy_setopt(transfer, CURLOPT_HTTPGET, 1L);
    }
    if (code != CURLE_OK) return fail(code);
    return true;
}

void CurlTransport::Poll() {
    if (!multi || transfers.empty()) return;
    int running = 0;
    CURLMcode code = curl_multi_perform(static_cast<CURLM*>(multi), &running);
    if (code != CURLM_OK) Log::Error(fmt::format("Web client: {}", curl_multi_strerror(code)));
    int queued = 0;
    // Several transfers can end in one step, so the queue is emptied each time.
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

// The status is read first because Release destroys the easy handle that holds it. A transfer
// error takes precedence over the status: a timeout gives the timeout text, a completed 404 gives
// the HTTP text, and a completed 200 leaves the error empty. The status stays 0 when no response
// arrived.
void CurlTransport::Complete(WebRequest& request, int curlCode) {
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(transfers[&request].easy), CURLINFO_RESPONSE_CODE, &status);
    Release(request);
    std::string error;
    if (curlCode != CURLE_OK) {
        error = CurlErrorText(curlCode);
    } else if (status >= 400) {
        error = HttpStatusErrorText(status);
    }
    Finish(request, status, std::move(error));
}

// Ends the transfer without calling Finish.
void CurlTransport::Cancel(WebRequest& request) { Release(request); }

// A request that has no transfer is ignored, so cancelling one that has already completed does
// nothing.
void CurlTransport::Release(WebRequest& request) {
    auto found = transfers.find(&request);
    if (found == transfers.end()) return;
    auto* easy = static_cast<CURL*>(found->second.easy);
    if (easy) {
        // The order matters: the handle leaves the multi handle before it is destroyed, and the
        // header list is freed last because the handle refers to it.
        curl_multi_remove_handle(static_cast<CURLM*>(multi), easy);
        curl_easy_cleanup(easy);
    }
    if (found->second.headers) curl_slist_free_all(static_cast<curl_slist*>(found->second.headers));
    transfers.erase(found);
}

}  // namespace engine
