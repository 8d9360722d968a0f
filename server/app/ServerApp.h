// A running mindlab-server: one HTTP server (cpp-httplib) with the app's endpoints and the
// teacher's dashboard, over one store. Bind, then Run until Stop (from another thread: the
// signal watcher of the command line, or a test).
#pragma once

#include "server/api/AppEndpoints.h"
#include "server/app/RequestLog.h"
#include "server/app/ServerContext.h"
#include "server/dashboard/routes/DashboardRoutes.h"
#include "server/play/PlayRoutes.h"

#include <httplib.h>

#include <atomic>
#include <memory>

namespace server {

// cpp-httplib listens with a backlog of 5: a class whose devices all post at the end of a run
// would overflow it, and every connection past the fifth would wait a second for the SYN to be
// sent again. The backlog is raised once the socket is bound.
class HttpServer : public httplib::Server {
public:
    static constexpr int BACKLOG = 1024;
    bool RaiseBacklog();
};

class ServerApp {
public:
    // Worker threads: a kept-alive connection holds one while it waits, so there are enough for a
    // class's devices at once and a teacher's browser.
    static constexpr int WORKER_THREADS = 64;

    ServerApp(ServerContext& context, RequestLog& log);

    // Binds the listen address of the settings; port 0 takes a free port.
    engine::serial::Status Bind();
    int Port() const { return port; }
    void Run();
    void Stop();

    httplib::Server& Http() { return http; }

private:
    void RegisterRoutes();
    void AnswerErrors();

    ServerContext& context;
    RequestLog& log;
    HttpServer http;
    AppEndpoints endpoints;
    DashboardRoutes dashboard;
    PlayRoutes play;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> ended{false};
};

}  // namespace server
