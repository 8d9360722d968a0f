// A real mindlab-server in the test's own process: a SQLite store in a temp folder, the shipped
// word list, the default keys, listening on a free port of 127.0.0.1. Requests go to it through
// cpp-httplib's client; its request log goes to a file the test can read.
#pragma once

#include "server/app/ServerApp.h"
#include "tests/support/TempDir.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace support {

inline constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
inline constexpr const char* FILTER_KEY = "e4c09b7a63f1d8025ab7c4e9061f3d8b";

class RunningServer {
public:
    // The order matters: the context takes the store and the filter, and the app takes the context
    // and the log. The thread starts last, so a step that throws leaves no running thread behind.
    RunningServer() {
        settings.listenHost = "127.0.0.1";
        // Port 0 lets the system choose, so several servers can run side by side; Port() gives the
        // number taken.
        settings.listenPort = 0;
        settings.dataDir = folder.Path().string();
        settings.apiKey = API_KEY;
        settings.filterKey = FILTER_KEY;
        auto opened = server::OpenClassStore("", folder.Path());
        if (!opened) throw std::runtime_error(opened.ErrorMessage());
        store = std::move(*opened);
        auto words = server::LanguageFilter::FromFile(server::LanguageFilter::ShippedListPath());
        if (!words) throw std::runtime_error(words.ErrorMessage());
        filter = std::make_unique<server::LanguageFilter>(std::move(*words));
        context = std::make_unique<server::ServerContext>(server::ServerContext{settings, *store, *filter});
        logFile = std::fopen(LogPath().c_str(), "w");
        log = std::make_unique<server::RequestLog>(logFile);
        app = std::make_unique<server::ServerApp>(*context, *log);
        // Binding is done here and not on the thread, so a failure reaches the test as an
        // exception.
        if (auto bound = app->Bind(); !bound) throw std::runtime_error(bound.ErrorMessage());
        thread = std::thread([this] { app->Run(); });
    }
    // Stop() has to come before join(), which waits for Run() to return. The log file is closed
    // after that, when the server thread can no longer write to it.
    ~RunningServer() {
        app->Stop();
        thread.join();
        std::fclose(logFile);
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", app->Port());
        client.set_keep_alive(false);
        return client;
    }
    // A null key sends no x-api-key header at all, which is a different case from a wrong key.
    httplib::Result Post(const std::string& path, const std::string& body, const char* key = API_KEY) const {
        httplib::Headers headers;
        if (key) headers.emplace("x-api-key", key);
        return Client().Post(path.c_str(), headers, body, "application/json");
    }
    // Reads the file from its start on every call, so a test can poll it for lines still to come.
    std::string LogText() const {
        std::ifstream in(LogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string LogPath() const { return (folder.Path() / "requests.log").string(); }

    server::ClassStore& Store() { return *store; }
    int Port() const { return app->Port(); }

private:
    // Members are destroyed in reverse order: the app goes before the log and the context, these
    // before the store, and the folder goes last.
    TempDir folder;
    server::ServerSettings settings;
    std::unique_ptr<server::ClassStore> store;
    std::unique_ptr<server::LanguageFilter> filter;
    std::unique_ptr<server::ServerContext> context;
    std::FILE* logFile = nullptr;
    std::unique_ptr<server::RequestLog> log;
    std::unique_ptr<server::ServerApp> app;
    std::thread thread;
};

}  // namespace support
