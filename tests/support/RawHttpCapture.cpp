/*
 * One background thread accepts connections one at a time, reads each request into a string,
 * stores it under a mutex and then replies. The test's thread copies the stored list through
 * Requests() or blocks in WaitForRequests(), which the condition variable wakes. The constructor
 * listens before it starts the thread, so Url() works as soon as the object exists.
 */
#include "tests/support/RawHttpCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace support {

namespace {

// Bounds how long the idle accept loop can miss the stop flag.
constexpr int WAIT_STEP_MS = 20;
constexpr int READ_LIMIT_MS = 5000;

bool WaitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, timeoutMs) > 0;
}

// Matches the name in any letter case and gives 0 without the header, so such a request ends at
// its blank line. 15 is the length of "content-length:"; stoul skips the space after it.
std::size_t ContentLength(const std::string& head) {
    for (const std::string& line : RawHttpCapture::HeaderLines(head)) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.rfind("content-length:", 0) == 0) return std::stoul(line.substr(15));
    }
    return 0;
}

}  // namespace

RawHttpCapture::RawHttpCapture() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the kernel picks a free one and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) close(listener);
        throw std::runtime_error("RawHttpCapture: could not listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

// The thread must end before the listener closes, since Serve() still polls it.
RawHttpCapture::~RawHttpCapture() {
    stopping = true;
    thread.join();
    close(listener);
}

std::string RawHttpCapture::Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port) + pathAndQuery;
}

void RawHttpCapture::Serve() {
    while (!stopping) {
        if (!WaitReadable(listener, WAIT_STEP_MS)) continue;
        int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        Answer(connection);
        close(connection);
    }
}

void RawHttpCapture::Answer(int connection) {
    std::string raw;
    char buffer[65536];
    std::size_t headEnd = std::string::npos;
    while (!stopping && WaitReadable(connection, READ_LIMIT_MS)) {
        ssize_t count = recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        raw.append(buffer, static_cast<std::size_t>(count));
        if (headEnd == std::string::npos) headEnd = raw.find("\r\n\r\n");
        // With "POST / HTTP/1.1" and "Content-Length: 5", headEnd is 34, so reading stops at 34 +
        // 4 + 5 = 43 bytes.
        if (headEnd != std::string::npos && raw.size() >= headEnd + 4 + ContentLength(raw.substr(0, headEnd + 4))) break;
    }
    {
        // Stored before the reply, so a client that has its answer finds its request here. A
        // connection that closes or stalls early is stored with what came.
        std::lock_guard lock(mutex);
        requests.push_back(raw);
    }
    arrived.notify_all();
    const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    // MSG_NOSIGNAL keeps a client that has already gone from ending the test program with SIGPIPE.
    send(connection, response.data(), response.size(), MSG_NOSIGNAL);
}

std::vector<std::string> RawHttpCapture::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

bool RawHttpCapture::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    // The predicate also covers requests that came before the call.
    return arrived.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

std::vector<std::string> RawHttpCapture::HeaderLines(const std::string& raw) {
    std::vector<std::string> lines;
    std::size_t start = raw.find("\r\n");
    while (start != std::string::npos) {
        start += 2;
        std::size_t end = raw.find("\r\n", start);
        // Two line ends in a row mark the blank line, where the headers stop.
        if (end == std::string::npos || end == start) break;
        lines.push_back(raw.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string RawHttpCapture::Body(const std::string& raw) {
    std::size_t headEnd = raw.find("\r\n\r\n");
    return headEnd == std::string::npos ? "" : raw.substr(headEnd + 4);
}

}  // namespace support
