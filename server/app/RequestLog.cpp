#include "server/app/RequestLog.h"

#include <chrono>
#include <ctime>

namespace server {

namespace {

// A request is read, routed and answered on one worker thread, so its start time can wait there.
thread_local std::chrono::steady_clock::time_point requestStart;

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A path is outside input: anything but printable ASCII is shown as "?", so no line can be forged.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 200)) out += (c >= 0x21 && c <= 0x7e) ? c : '?';
    return out;
}

}  // namespace

void RequestLog::Attach(httplib::Server& http) {
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        const auto elapsed = std::chrono::steady_clock::now() - requestStart;
        Line(Format(request, response, std::chrono::duration<double, std::milli>(elapsed).count()));
    });
}

std::string RequestLog::Format(const httplib::Request& request, const httplib::Response& response,
                               double milliseconds) {
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1fms", milliseconds);
    return UtcNow() + " " + Printable(request.method) + " " + Printable(request.path) + " " +
           std::to_string(response.status) + " " + std::to_string(response.body.size()) + "B " + timing;
}

void RequestLog::Line(const std::string& text) {
    std::lock_guard lock(mutex);
    std::fputs(text.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace server
