#include "server/net/GatedServer.h"

#include <openssl/ssl.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

GatedServer::GatedServer(int connectionsPerAddress, RequestLimits limits, std::shared_ptr<TlsContext> tls)
    : gate(connectionsPerAddress), limits(limits), tls(std::move(tls)) {}

// Listening again on a listening socket only changes its backlog.
bool GatedServer::RaiseBacklog() { return ::listen(svr_sock_, BACKLOG) == 0; }

// One short answer to a connection over its address's cap, in plain text and without waiting for
// the client: the app reads it as "try again later".
void GatedServer::TurnAway(socket_t sock) {
    static constexpr char ANSWER[] =
        "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 5\r\nConnection: close\r\nContent-Type: text/plain\r\n"
        "Content-Length: 46\r\nX-Content-Type-Options: nosniff\r\n\r\nToo many connections from this address at once.";
    ::send(sock, ANSWER, sizeof ANSWER - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

bool GatedServer::process_and_close_socket(socket_t sock) {
    bool served = false;
    {
        ConnectionGate::Pass pass(gate, DeadlineStream::PeerAddress(sock));
        ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
        const int on = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (!pass.Admitted()) {
            TurnAway(sock);
        } else if (!tls) {
            DeadlineStream stream(sock, nullptr, limits, svr_sock_);
            served = ServeRequests(stream);
        } else if (SSL* ssl = SSL_new(tls->Get())) {
            SSL_set_fd(ssl, sock);
            DeadlineStream stream(sock, ssl, limits, svr_sock_);
            if (stream.Handshake()) {
                served = ServeRequests(stream);
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

// cpp-httplib's keep-alive loop, over our stream: a few requests a connection, each after an
// idle wait of the keep-alive time at most.
bool GatedServer::ServeRequests(DeadlineStream& stream) {
    bool ok = false;
    const std::chrono::milliseconds idle(keep_alive_timeout_sec_ * 1000);
    for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!stream.WaitForRequest(idle)) break;
        stream.StartRequest();
        bool closed = false;
        ok = process_request(stream, left == 1, closed, [](httplib::Request&) {});
        if (!ok || closed) break;
    }
    return ok;
}

}  // namespace server
