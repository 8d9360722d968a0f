// One line per request: time, method, path, status, answer size and how long it took. The query
// string is left out (it holds the filter key and the nickname), and so are headers and bodies
// (keys, cookies, passwords). Lines from many worker threads never mix.
#pragma once

#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace server {

class RequestLog {
public:
    explicit RequestLog(std::FILE* out = stdout) : out(out) {}

    // Hooks the log into a server: the start time before routing, the line after answering.
    void Attach(httplib::Server& http);
    void Line(const std::string& text);

    static std::string Format(const httplib::Request& request, const httplib::Response& response, double milliseconds);

private:
    std::FILE* out;
    std::mutex mutex;
};

}  // namespace server
