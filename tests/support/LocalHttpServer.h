// A real HTTP server on 127.0.0.1 (cpp-httplib) for tests of everything that talks HTTP. Register
// handlers, Start() it on a free port, point requests at Url(path), and read back what arrived.
// It runs its accept loop on its own thread and stops when the object goes away.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

// A request as the server received it, recorded before its handler ran.
struct ReceivedRequest {
    std::string method;
    std::string path;
    httplib::Params params;
    httplib::Headers headers;
    std::string body;

    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string Header(const std::string& name) const;
};

class LocalHttpServer {
public:
    LocalHttpServer();
    // Serves HTTPS with the given certificate and private key (PEM files).
    LocalHttpServer(const std::string& certificatePath, const std::string& keyPath);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Handlers record the request, then run; register them before Start().
    void Get(const std::string& pattern, httplib::Server::Handler handler);
    void Post(const std::string& pattern, httplib::Server::Handler handler);
    httplib::Server& Http() { return *server; }

    // Binds a free port on 127.0.0.1 and returns once the server accepts connections.
    void Start();
    // On a given port: a server that comes back where an earlier one stopped.
    void Start(int fixedPort);
    void Stop();

    int Port() const { return port; }
    // "http://127.0.0.1:PORT" (or https) followed by pathAndQuery.
    std::string Url(const std::string& pathAndQuery) const;

    std::vector<ReceivedRequest> Requests() const;
    // Waits until at least count requests have reached a handler.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    httplib::Server::Handler Recording(httplib::Server::Handler handler);

    std::unique_ptr<httplib::Server> server;
    bool secure = false;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<ReceivedRequest> requests;
};

// A port on 127.0.0.1 on which nothing listens: bound, then closed again.
int ClosedLocalPort();

}  // namespace support
