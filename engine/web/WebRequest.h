// One HTTP request sent by the WebClient and its result. Frame tasks hold it through a
// std::shared_ptr and co_await it (it reports IsDone()); when its last owner drops it before it
// completed, the transfer is cancelled and taken off the client.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

class WebClient;
class WebTransport;

enum class WebMethod { Get, Post };

struct WebHeader {
    std::string name;
    std::string value;
};

// What to send. Headers go out in the order given, and no others but those HTTP itself needs
// (Host, Content-Length). A server that accepts the connection and never answers must not hold a
// request for ever, so both time-outs are on by default; zero turns one off.
struct WebRequestParams {
    static constexpr std::chrono::milliseconds DEFAULT_CONNECT_TIMEOUT{10'000};
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{30'000};

    WebMethod method = WebMethod::Get;
    std::string url;
    std::string body;
    std::vector<WebHeader> headers;
    std::chrono::milliseconds connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    // The whole request, connection included.
    std::chrono::milliseconds timeout = DEFAULT_TIMEOUT;
    // A file of trusted certificates instead of the system's; certificates are verified either way.
    std::string caBundlePath;
};

class WebRequest {
public:
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    WebMethod Method() const { return method; }
    bool IsDone() const { return done; }
    // Done without a transport failure and with a status below 400.
    bool Succeeded() const { return done && error.empty(); }
    // The HTTP status, or 0 when no response arrived.
    long ResponseCode() const { return responseCode; }
    // The body as it arrived, also for an error status.
    const std::string& ResponseText() const { return responseText; }
    // "" on success; "HTTP/1.1 404 Not Found" for an error status; a fixed text such as
    // "Cannot connect to destination host" for a transport failure.
    const std::string& Error() const { return error; }

private:
    friend class WebClient;
    friend class WebTransport;
    WebRequest(WebMethod method, std::string body);
    void Finish(long code, std::string errorText);

    WebMethod method;
    // The transport reads the body from here while the transfer runs.
    std::string body;
    bool done = false;
    long responseCode = 0;
    std::string responseText;
    std::string error;

    WebClient* client = nullptr;  // while in flight
};

}  // namespace engine
