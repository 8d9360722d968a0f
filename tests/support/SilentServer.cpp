/*
 * Opens a listening socket and never accepts from it, so no thread is needed and the object only
 * has to keep the descriptor open.
 */
#include "tests/support/SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

SilentServer::SilentServer() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 asks the kernel for a free port, which getsockname then puts into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("SilentServer: cannot listen on 127.0.0.1");
    }
    // Converted from network byte order for use in Url().
    port = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
    if (listener >= 0) ::close(listener);
}

std::string SilentServer::Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port) + pathAndQuery;
}

}  // namespace support
