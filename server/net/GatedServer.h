// The class server's HTTP server: cpp-httplib's routing and request parsing, with our own handling
// of each accepted connection in front of it. cpp-httplib 0.11 only times single reads, so a
// client sending a byte every few seconds holds a worker for as long as it likes; here each
// connection passes the ConnectionGate (a cap per client address), is read through a
// DeadlineStream (a deadline for the whole request) and, with a TlsContext, speaks HTTPS.
#pragma once

#include "server/net/ConnectionGate.h"
#include "server/net/DeadlineStream.h"
#include "server/tls/TlsContext.h"

#include <httplib.h>

#include <memory>

namespace server {

class GatedServer : public httplib::Server {
public:
    // cpp-httplib listens with a backlog of 5: a class whose devices all post at the end of a run
    // would overflow it, and every connection past the fifth would wait a second for the SYN to
    // be sent again. The backlog is raised once the socket is bound.
    static constexpr int BACKLOG = 1024;

    GatedServer(int connectionsPerAddress, RequestLimits limits, std::shared_ptr<TlsContext> tls);
    bool RaiseBacklog();
    const ConnectionGate& Gate() const { return gate; }

private:
    bool process_and_close_socket(socket_t sock) override;
    bool ServeRequests(DeadlineStream& stream);
    static void TurnAway(socket_t sock);

    ConnectionGate gate;
    RequestLimits limits;
    std::shared_ptr<TlsContext> tls;
};

}  // namespace server
