// The answers of the app's endpoints. The JSON endpoints all answer with the class register's
// answer record, {"success":…,"error":…}, so the app reads every one the same way; the language
// filter answers with the XML of its live check.
#pragma once

#include <string>

namespace server {

struct ApiAnswer {
    static constexpr int RETRY_SECONDS = 10;

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int retryAfter = 0;  // seconds, sent as Retry-After when not 0

    // 503: the database is out of reach for now.
    static ApiAnswer Unavailable();

    static ApiAnswer Json(int status, bool success, const std::string& error);
    static ApiAnswer Ok() { return Json(200, true, ""); }
    // A portal code that names an open class: success, with the class's name beside it.
    static ApiAnswer Joined(const std::string& className);
    // 400 with a short reason, written as a sentence.
    static ApiAnswer BadRequest(const std::string& reason);
    static ApiAnswer WrongKey();
    static ApiAnswer TooLarge();

    // The live check's answer: `found` flagged words.
    static ApiAnswer FilterCount(int found);
    static ApiAnswer FilterFailure(int status, int code, const std::string& message);
};

}  // namespace server
