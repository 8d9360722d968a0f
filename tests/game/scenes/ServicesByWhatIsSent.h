// Class services for the walks through every screen (the gallery, the key table): they answer by
// what they are sent, so that every outcome a student can meet is reached in one run. The code
// ABC123 is found, any other is not, DOWN1 gets no answer; the nickname "rude" is refused and
// "down" gets no answer.
#pragma once

#include "tests/framework/ServiceFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fixture {

inline void AnswerByWhatIsSent(support::LocalHttpServer& server) {
    server.Post("/dev/class/register", [](const httplib::Request& request, httplib::Response& response) {
        if (request.body.find("\"DOWN1\"") != std::string::npos) {
            response.status = 503;
            return;
        }
        const bool known = request.body.find("\"ABC123\"") != std::string::npos;
        response.set_content(known ? R"({"success":true,"error":""})"
                                   : R"({"success":false,"error":"There is no class with this code."})",
                             "application/json");
    });
    server.Get("/services/rest/", [](const httplib::Request& request, httplib::Response& response) {
        const std::string text = request.has_param("text") ? request.get_param_value("text") : "";
        if (text == "down") {
            response.status = 503;
            return;
        }
        response.set_content(FilterAnswer(text == "rude" ? 1 : 0), "text/xml");
    });
    for (const char* path : {"/game-data", "/student-status", "/gameData/add"})
        server.Post(path, [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{}", "application/json");
        });
    // One request per connection, so that the server stops at once at the end of the test.
    server.Http().set_keep_alive_max_count(1);
}

// A config that points every service at the server, with a fixed device ID.
inline std::string WriteConfigFor(const std::filesystem::path& file, const support::LocalHttpServer& server) {
    std::ofstream(file) << "[game]\nid = \"G7\"\nname = \"mindlab\"\n[services]\n"
                        << "class_register_url = \"" << server.Url("/dev/class/register") << "\"\n"
                        << "game_data_host = \"" << server.Url("") << "\"\n"
                        << "old_game_data_host = \"" << server.Url("") << "\"\n"
                        << "language_filter_host = \"" << server.Url("") << "\"\n"
                        << "api_key = \"" << API_KEY << "\"\n"
                        << "language_filter_key = \"" << FILTER_KEY << "\"\n"
                        << "[device]\nid = \"1a2b3c4d-gallery\"\n";
    return file.string();
}

}  // namespace fixture
