#include "server/app/ServerApp.h"

#include "server/api/BodyCheck.h"
#include "server/dashboard/routes/DashboardHttp.h"

#include <chrono>
#include <thread>

#include <sys/socket.h>

namespace server {

using engine::serial::Error;
using engine::serial::Status;

ServerApp::ServerApp(ServerContext& context, RequestLog& log, std::shared_ptr<TlsContext> tls, RequestLimits limits)
    : context(context), log(log), http(context.settings.connectionsPerAddress, limits, std::move(tls)),
      endpoints(context),
      demo(context.store, [this] { return DemoOptionsHere(); }, [&log](const std::string& line) { log.Line(line); }),
      dashboard(context.store, DashboardOptions{&ServerContext::Now, [&log](const std::string& line) { log.Line(line); },
                                                context.settings.Tls(), &demo,
                                                [&context](const httplib::Request& request) {
                                                    return PlayAddress::For(context.settings,
                                                                            request.get_header_value("Host"));
                                                }}),
      play(context.settings, PlayFiles(PlayRoutes::DefaultFolder())) {
    http.new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    // An answer's headers and body go out in separate writes; without this, Nagle's algorithm
    // holds the body back until the client's delayed acknowledgement, some 40 ms a request.
    http.set_tcp_nodelay(true);
    // A longer body is refused with 413 before it is read into memory.
    http.set_payload_max_length(BodyCheck::MAX_BODY_BYTES);
    log.Attach(http);
    RegisterRoutes();
    AnswerErrors();
    AddSecurityHeaders();
}

// Every answer carries the dashboard's security headers, the error pages too; over HTTPS also
// Strict-Transport-Security, so a browser that has seen the server once never asks it in the clear.
void ServerApp::AddSecurityHeaders() {
    const bool tls = context.settings.Tls();
    http.set_post_routing_handler([tls](const httplib::Request&, httplib::Response& response) {
        if (!response.has_header("X-Content-Type-Options")) DashboardHttp::SecurityHeaders(response);
        if (tls && !response.has_header("Strict-Transport-Security")) {
            response.set_header("Strict-Transport-Security", "max-age=31536000");
        }
    });
}

// The demo class's students reach this server where it listens, with its own keys.
DemoOptions ServerApp::DemoOptionsHere() const {
    DemoOptions options;
    if (auto app = DemoClass::AppBesideServer()) options.app = *app;
    options.serverUrl = context.settings.BaseUrl(port);
    options.apiKey = context.settings.apiKey;
    options.filterKey = context.settings.filterKey;
    options.students = DemoClass::DEFAULT_STUDENTS;
    return options;
}

void ServerApp::RegisterRoutes() {
    endpoints.Register(http);
    dashboard.Register(http);
    play.Register(http);
}

// Errors that no handler wrote a body for (413 for a long body, 404, a request cpp-httplib could
// not read) get a short body, in JSON on the app's JSON endpoints.
void ServerApp::AnswerErrors() {
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& request,
                                                                   httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (AppEndpoints::IsJsonPath(request.path)) {
            const ApiAnswer answer = response.status == 413 ? ApiAnswer::TooLarge()
                                     : response.status == 404
                                         ? ApiAnswer::Json(404, false, "There is nothing at this address.")
                                         : ApiAnswer::Json(response.status, false, "The request could not be read.");
            response.set_content(answer.body, answer.contentType.c_str());
        } else {
            const char* text = response.status == 413   ? "The body is over 1 MiB.\n"
                               : response.status == 404 ? "There is nothing at this address.\n"
                                                        : "The request could not be read.\n";
            response.set_content(text, "text/plain; charset=utf-8");
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
}

Status ServerApp::Bind() {
    const std::string& host = context.settings.listenHost;
    if (context.settings.listenPort == 0) {
        port = http.bind_to_any_port(host.c_str());
        if (port <= 0) return Error{"cannot listen on " + host + ": no free port"};
    } else {
        if (!http.bind_to_port(host.c_str(), context.settings.listenPort)) {
            return Error{"cannot listen on " + host + ":" + std::to_string(context.settings.listenPort) +
                         " (is another server running there?)"};
        }
        port = context.settings.listenPort;
    }
    if (!http.RaiseBacklog()) return Error{"cannot raise the listen backlog of the server's socket"};
    return {};
}

void ServerApp::Run() {
    if (!stopping) http.listen_after_bind();
    ended = true;
}

// cpp-httplib's stop only reaches an accept loop that has begun, so a stop that comes first waits
// for it (or for Run to have ended without one).
void ServerApp::Stop() {
    stopping = true;
    while (!http.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http.stop();
}

}  // namespace server
