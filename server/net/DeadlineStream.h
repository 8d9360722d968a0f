// One client connection as cpp-httplib reads and writes it, plain or through TLS, with a deadline
// for the whole request rather than for each read: the request line and headers must be in
// within HEADER_TIME of the first byte, and the body must keep up at least MIN_BODY_RATE after a
// short grace. A client that trickles a byte now and then is cut off at its deadline, and the
// worker thread it held is free again. The socket is non-blocking; every wait is a poll.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace server {

struct RequestLimits {
    std::chrono::milliseconds headerTime{10'000};
    std::chrono::milliseconds bodyGrace{10'000};
    std::size_t minBodyRate = 4096;  // bytes a second, after the grace
    std::chrono::milliseconds writeTime{10'000};  // for each write to find room
};

class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // `ssl` may be null for plain HTTP; `listening` turns invalid when the server stops.
    DeadlineStream(int socket, SSL* ssl, RequestLimits limits, const std::atomic<int>& listening);

    // The TLS handshake, within the header time.
    bool Handshake();
    // Waits up to `idle` for the next request's first byte; false when none came or the server stops.
    bool WaitForRequest(std::chrono::milliseconds idle);
    // The next request begins: its header clock starts now.
    void StartRequest();
    bool Expired() const { return expired; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock; }

    static std::string PeerAddress(int socket);

private:
    enum class Phase { Headers, Body };
    enum class Io { Done, WantRead, WantWrite, Closed };

    Clock::time_point ReadDeadline() const;
    // Polls until the socket is ready for `events` or `until`; false at the deadline or a stop.
    bool WaitFor(short events, Clock::time_point until) const;
    Io RawRead(char* ptr, std::size_t size, ssize_t& got);
    Io RawWrite(const char* ptr, std::size_t size, ssize_t& put);
    bool Fill();
    void Scan(const char* ptr, std::size_t size);

    int sock;
    SSL* ssl;
    RequestLimits limits;
    const std::atomic<int>& listening;
    Phase phase = Phase::Headers;
    Clock::time_point requestStart;
    Clock::time_point bodyStart;
    std::size_t bodyBytes = 0;
    int lineEnds = 0;  // how far into "\r\n\r\n" the last bytes read went
    bool expired = false;
    char buffer[16 * 1024];
    std::size_t bufferStart = 0;
    std::size_t bufferEnd = 0;
};

}  // namespace server
