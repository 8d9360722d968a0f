// A running mindlab-server: one HTTP server (cpp-httplib behind our connection gate, HTTPS when
// the settings name a certificate) with the app's endpoints and the teacher's dashboard, over one
// store. Bind, then Run until Stop (from another thread: the signal watcher of the command line,
// or a test).
#pragma once

#include "server/api/AppEndpoints.h"
#include "server/app/RequestLog.h"
#include "server/app/ServerContext.h"
#include "server/dashboard/routes/DashboardRoutes.h"
#include "server/net/GatedServer.h"
#include "server/play/PlayRoutes.h"
#include "server/tls/TlsContext.h"

#include <httplib.h>

#include <atomic>
#include <memory>

namespace server {

class ServerApp {
public:
    // Worker threads: a kept-alive connection holds one while it waits, so there are enough for a
    // class's devices at once, a teacher's browser, and one address at its connection cap.
    static constexpr int WORKER_THREADS = 128;

    // `tls` is null for plain HTTP.
    ServerApp(ServerContext& context, RequestLog& log, std::shared_ptr<TlsContext> tls = nullptr,
              RequestLimits limits = {});

    // Binds the listen address of the settings; port 0 takes a free port.
    engine::serial::Status Bind();
    int Port() const { return port; }
    void Run();
    void Stop();

    GatedServer& Http() { return http; }

private:
    void RegisterRoutes();
    DemoOptions DemoOptionsHere() const;
    void AnswerErrors();
    void AddSecurityHeaders();

    ServerContext& context;
    RequestLog& log;
    GatedServer http;
    AppEndpoints endpoints;
    DemoRunner demo;
    DashboardRoutes dashboard;
    PlayRoutes play;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> ended{false};
};

}  // namespace server
