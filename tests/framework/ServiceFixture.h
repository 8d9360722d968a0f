// The services the framework talks to, played by one real HTTP server on 127.0.0.1: the class
// register, the language filter (its documented XML answer), the three game-data endpoints and
// the app's own IAT trial record.
// Answers can be changed per test; every request is recorded by the server. The fixture installs
// settings that point the framework at it, and puts the previous settings back afterwards.
#pragma once

#include "engine/testing/TestEngine.h"
#include "framework/base/GameSettings.h"
#include "tests/support/LocalHttpServer.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace fixture {

inline constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
inline constexpr const char* FILTER_KEY = "e4c09b7a63f1d8025ab7c4e9061f3d8b";

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

inline std::string FilterAnswer(int found) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsp stat=\"ok\"><method>webpurify.live.check</method>"
           "<format>rest</format><found>" +
           std::to_string(found) + "</found><api_key>" + FILTER_KEY + "</api_key></rsp>";
}

class Services {
public:
    Services() {
        Route("/dev/class/register", classRegister, true);
        Route("/game-data", gameData, true);
        Route("/student-status", studentStatus, true);
        Route("/gameData/add", oldGameData, true);
        Route("/iat-trials", iatTrials, true);
        Route("/services/rest/", filter, false);
        classRegister.body = R"({"success":true,"error":""})";
        filter = {200, FilterAnswer(0), "text/xml"};
        // One request per connection: a kept-alive connection would hold the server's stop for
        // its whole keep-alive time.
        server.Http().set_keep_alive_max_count(1);
        server.Start();
        previous = framework::GameSettings::Current();
        framework::GameSettings::Install(Settings());
    }
    // The server thread reads the answers below while it answers, so it stops before they go.
    ~Services() {
        server.Stop();
        framework::GameSettings::Install(previous);
    }

    framework::GameSettings Settings() const {
        framework::GameSettings s;
        s.services.classRegisterUrl = server.Url("/dev/class/register");
        s.services.gameDataHost = server.Url("");
        s.services.oldGameDataHost = server.Url("");
        s.services.languageFilterHost = server.Url("");
        s.services.apiKey = API_KEY;
        s.services.languageFilterKey = FILTER_KEY;
        return s;
    }

    void Set(Answer& which, Answer answer) {
        std::lock_guard lock(mutex);
        which = std::move(answer);
    }

    std::vector<support::ReceivedRequest> Requests() const { return server.Requests(); }
    std::vector<support::ReceivedRequest> RequestsTo(const std::string& path) const {
        std::vector<support::ReceivedRequest> found;
        for (auto& request : server.Requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    support::LocalHttpServer server;
    Answer classRegister;
    Answer gameData;
    Answer studentStatus;
    Answer oldGameData;
    Answer iatTrials;
    Answer filter;

private:
    std::mutex mutex;
    framework::GameSettings previous;

    void Route(const std::string& path, Answer& answer, bool post) {
        auto handler = [this, &answer](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex);
            response.status = answer.status;
            response.set_content(answer.body, answer.contentType);
        };
        if (post) server.Post(path, handler); else server.Get(path, handler);
    }
};

// Steps frames until the condition holds (the server answers on its own thread, so real time has
// to pass too); false after the time-out.
inline bool StepUntil(engine::testing::TestEngine& test, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        test.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace fixture
