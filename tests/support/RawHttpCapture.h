// A minimal HTTP endpoint on 127.0.0.1 that keeps every request byte for byte, for tests that
// check what a parsing server would hide: header order, empty header values, headers that must
// not be sent. Each request gets "200 OK" with the body "ok" and the connection is closed.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

class RawHttpCapture {
public:
    RawHttpCapture();
    ~RawHttpCapture();
    RawHttpCapture(const RawHttpCapture&) = delete;
    RawHttpCapture& operator=(const RawHttpCapture&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& pathAndQuery) const;

    std::vector<std::string> Requests() const;
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The header lines of a raw request, in the order they arrived, without the request line.
    static std::vector<std::string> HeaderLines(const std::string& raw);
    // What follows the blank line after the headers.
    static std::string Body(const std::string& raw);

private:
    void Serve();
    void Answer(int connection);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<std::string> requests;
};

}  // namespace support
