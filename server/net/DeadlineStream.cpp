/*
 * Gives an HTTP server a stream over a plain socket or a TLS session whose waits end at a
 * deadline. RawRead and RawWrite try the transfer first and, when it would block, WaitFor polls
 * until the deadline or a server stop; this needs a non-blocking socket. Reads pass through a
 * buffer, and Scan follows the bytes handed out to tell headers from body, which decides the
 * deadline that ReadDeadline gives. StartRequest must be called before each further request on the
 * same connection to restart that clock.
 */
#include "server/net/DeadlineStream.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {

namespace {

// Waits are cut into slices so that a stopping server is noticed.
constexpr std::chrono::milliseconds SLICE{50};

std::string Address(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    port = 0;
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    // Another address family leaves this text empty and the port 0.
    std::string result = text;
    // An IPv4 client of a dual-stack socket is the same client as on an IPv4 socket.
    if (result.rfind("::ffff:", 0) == 0 && result.find('.') != std::string::npos) result = result.substr(7);
    // Seven is the length of the "::ffff:" prefix. The check for a dot leaves an IPv6 address
    // without a dotted part whole.
    return result;
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, SSL* ssl, RequestLimits limits, const std::atomic<int>& listening)
    : sock(socket), ssl(ssl), limits(limits), listening(listening), requestStart(Clock::now()) {
    // Partial writes let SSL_write report fewer bytes than asked, as send does. The other mode
    // allows a retry from a different buffer address, which OpenSSL otherwise rejects.
    if (ssl) SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

std::string DeadlineStream::PeerAddress(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return {};
    int port = 0;
    return Address(address, port);
}

bool DeadlineStream::Handshake() {
    // One deadline, counted from the stream's construction, covers all rounds, so a client cannot
    // stretch the handshake by sending it in small pieces.
    const Clock::time_point until = requestStart + limits.headerTime;
    for (;;) {
        const int result = SSL_accept(ssl);
        if (result == 1) return true;
        const int error = SSL_get_error(ssl, result);
        // TLS may have to read or write at each step, so the poll follows the direction OpenSSL
        // asks for.
        if (error == SSL_ERROR_WANT_READ) {
            if (!WaitFor(POLLIN, until)) return false;
        } else if (error == SSL_ERROR_WANT_WRITE) {
            if (!WaitFor(POLLOUT, until)) return false;
        } else {
            return false;
        }
    }
}

bool DeadlineStream::WaitForRequest(std::chrono::milliseconds idle) {
    // Bytes already in the buffer or decrypted inside OpenSSL are invisible to poll, so waiting on
    // the socket could miss a request that has arrived.
    if (bufferStart < bufferEnd || (ssl && SSL_pending(ssl) > 0)) return true;
    return WaitFor(POLLIN, Clock::now() + idle);
}

void DeadlineStream::StartRequest() {
    // Without this reset a second request would be timed as more of the first one's body. Buffered
    // bytes are kept, since they may already belong to the new request.
    phase = Phase::Headers;
    requestStart = Clock::now();
    bodyBytes = 0;
    lineEnds = 0;
}

DeadlineStream::Clock::time_point DeadlineStream::ReadDeadline() const {
    // The headers get a fixed total time, however many bytes arrive.
    if (phase == Phase::Headers) return requestStart + limits.headerTime;
    // Each body byte earns time at the minimum rate: at 1000 bytes a second, 5000 bytes add 5000
    // ms to the grace. The floor of 1 avoids a division by zero.
    const auto earned = std::chrono::milliseconds(bodyBytes * 1000 / std::max<std::size_t>(limits.minBodyRate, 1));
    return bodyStart + limits.bodyGrace + earned;
}

bool DeadlineStream::WaitFor(short events, Clock::time_point until) const {
    for (;;) {
        // An invalid listening socket is the sign that the server is stopping; checking it on each
        // turn ends a wait within about one slice.
        if (listening.load() == INVALID_SOCKET) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        pollfd watched{sock, events, 0};
        // With 120 ms left the polls last about 50, 50 and 20 ms. A remainder under one
        // millisecond rounds to 0 and counts as run out.
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min(left, SLICE).count()));
        // A hang-up or socket error also makes poll report ready; the transfer that follows then
        // finds out.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

DeadlineStream::Io DeadlineStream::RawRead(char* ptr, std::size_t size, ssize_t& got) {
    if (ssl) {
        // SSL_read takes an int, so the size is capped at 2^30 to fit.
        const int result = SSL_read(ssl, ptr, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (result > 0) {
            got = result;
            return Io::Done;
        }
        // SSL_get_error must directly follow the call it explains, on the same thread, because it
        // also looks at that thread's error queue.
        const int error = SSL_get_error(ssl, result);
        if (error == SSL_ERROR_WANT_READ) return Io::WantRead;
        if (error == SSL_ERROR_WANT_WRITE) return Io::WantWrite;
        return Io::Closed;
    }
    const ssize_t result = ::recv(sock, ptr, size, 0);
    if (result > 0) {
        got = result;
        return Io::Done;
    }
    // A result of 0 is the peer's orderly close and falls through to Closed. An interrupted call
    // counts as would-block and is tried again after a poll.
    if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Io::WantRead;
    return Io::Closed;
}

DeadlineStream::Io DeadlineStream::RawWrite(const char* ptr, std::size_t size, ssize_t& put) {
    if (ssl) {
        const int result = SSL_write(ssl, ptr, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (result > 0) {
            put = result;
            return Io::Done;
        }
        const int error = SSL_get_error(ssl, result);
        if (error == SSL_ERROR_WANT_READ) return Io::WantRead;
        if (error == SSL_ERROR_WANT_WRITE) return Io::WantWrite;
        return Io::Closed;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error; the default SIGPIPE would
    // end the whole process.
    const ssize_t result = ::send(sock, ptr, size, MSG_NOSIGNAL);
    if (result >= 0) {
        put = result;
        return Io::Done;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Io::WantWrite;
    return Io::Closed;
}

bool DeadlineStream::Fill() {
    // This discards the buffer's content, so it may be called only once that is used up, as read
    // makes sure.
    bufferStart = bufferEnd = 0;
    for (;;) {
        ssize_t got = 0;
        const Io io = RawRead(buffer, sizeof buffer, got);
        if (io == Io::Done) {
            bufferEnd = static_cast<std::size_t>(got);
            return true;
        }
        if (io == Io::Closed) return false;
        // The deadline is worked out anew for each wait, and a TLS read may have to wait until the
        // socket is writable.
        if (!WaitFor(io == Io::WantRead ? POLLIN : POLLOUT, ReadDeadline())) {
            // A wait that fails while the server still listens marks the stream expired, which
            // makes later reads and writes fail at once. A stop of the server does not set the
            // mark.
            expired = listening.load() != INVALID_SOCKET;
            return false;
        }
    }
}

// Watches for the blank line that ends the headers, after which the body's clock runs.
void DeadlineStream::Scan(const char* ptr, std::size_t size) {
    if (phase == Phase::Body) {
        bodyBytes += size;
        return;
    }
    static constexpr char END[] = "\r\n\r\n";
    for (std::size_t i = 0; i < size; ++i) {
        if (phase == Phase::Body) {
            ++bodyBytes;
            continue;
        }
        // The count of matched characters lives across calls, so a blank line split over two reads
        // is still found. A mismatched "\r" may itself begin the sequence and restarts at 1:
        // "\r\r\n\r\n" counts 1, 1, 2, 3, 4.
        lineEnds = ptr[i] == END[lineEnds] ? lineEnds + 1 : (ptr[i] == '\r' ? 1 : 0);
        if (lineEnds == 4) {
            // The rest of this chunk already counts as body through the check at the top of the
            // loop.
            phase = Phase::Body;
            bodyStart = Clock::now();
        }
    }
}

bool DeadlineStream::is_readable() const {
    if (bufferStart < bufferEnd || (ssl && SSL_pending(ssl) > 0)) return true;
    pollfd watched{sock, POLLIN, 0};
    // A timeout of 0 makes this a look at the present state without a wait.
    return ::poll(&watched, 1, 0) > 0;
}

bool DeadlineStream::is_writable() const {
    if (expired) return false;
    pollfd watched{sock, POLLOUT, 0};
    return ::poll(&watched, 1, 0) > 0;
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (expired) return -1;
    if (bufferStart == bufferEnd && !Fill()) return -1;
    // A read hands over at most what is buffered, so it may return fewer bytes than asked while
    // more are on the way.
    const std::size_t count = std::min(size, bufferEnd - bufferStart);
    std::memcpy(ptr, buffer + bufferStart, count);
    bufferStart += count;
    // Bytes count towards the request when they are handed out, not when they reach the buffer.
    Scan(ptr, count);
    return static_cast<ssize_t>(count);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (expired) return -1;
    // The limit covers one call, including its retries. The call returns after the first
    // successful transfer, which may be partial, so the caller must send the rest itself.
    const Clock::time_point until = Clock::now() + limits.writeTime;
    for (;;) {
        ssize_t put = 0;
        const Io io = RawWrite(ptr, size, put);
        if (io == Io::Done) return put;
        if (io == Io::Closed) return -1;
        if (!WaitFor(io == Io::WantRead ? POLLIN : POLLOUT, until)) return -1;
    }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    // Clearing both results first means a failed lookup leaves an empty address and port 0, not
    // the caller's old values.
    port = 0;
    ip.clear();
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0) ip = Address(address, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    port = 0;
    ip.clear();
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0) ip = Address(address, port);
}

}  // namespace server
