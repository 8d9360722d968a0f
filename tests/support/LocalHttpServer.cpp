#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

// A missing header and an empty one both give ""; HasHeader() tells them apart. Names match
// without regard to case.
std::string ReceivedRequest::Header(const std::string& name) const {
    auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

LocalHttpServer::LocalHttpServer() : server(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const std::string& certificatePath, const std::string& keyPath)
    : server(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str())), secure(true) {}

LocalHttpServer::~LocalHttpServer() { Stop(); }

httplib::Server::Handler LocalHttpServer::Recording(httplib::Server::Handler handler) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
        {
            // Handlers can run on several of the library's worker threads at once. The lock ends
            // before the handler runs, so a slow handler blocks neither other requests nor
            // Requests().
            std::lock_guard lock(mutex);
            requests.push_back({request.method, request.path, request.params, request.headers, request.body});
        }
        arrived.notify_all();
        handler(request, response);
    };
}

void LocalHttpServer::Get(const std::string& pattern, httplib::Server::Handler handler) {
    server->Get(pattern, Recording(std::move(handler)));
}

void LocalHttpServer::Post(const std::string& pattern, httplib::Server::Handler handler) {
    server->Post(pattern, Recording(std::move(handler)));
}

void LocalHttpServer::Start() { Start(0); }

void LocalHttpServer::Start(int fixedPort) {
    if (!server->is_valid()) throw std::runtime_error("LocalHttpServer: server could not be set up (certificate?)");
    // bind_to_port answers true or false, bind_to_any_port a port or a negative number; both are
    // reduced to a port where 0 or less means failure.
    if (fixedPort > 0) port = server->bind_to_port("127.0.0.1", fixedPort) ? fixedPort : 0;
    else port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("LocalHttpServer: could not bind a port on 127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only ends a loop that is already running, so wait for it before handing out the port.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LocalHttpServer::Stop() {
    // Not joinable means never started or already stopped, so calling Stop() twice is harmless.
    if (!thread.joinable()) return;
    server->stop();
    thread.join();
}

std::string LocalHttpServer::Url(const std::string& pathAndQuery) const {
    return std::string(secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + pathAndQuery;
}

std::vector<ReceivedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

bool LocalHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    // The count covers everything since construction, so requests that came before the call
    // satisfy it at once. False means the timeout passed first.
    return arrived.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

int ClosedLocalPort() {
    int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then writes back into address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (socketFd < 0 || bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socketFd >= 0) close(socketFd);
        throw std::runtime_error("ClosedLocalPort: could not bind a port");
    }
    int port = ntohs(address.sin_port);
    close(socketFd);
    return port;
}

}  // namespace support
