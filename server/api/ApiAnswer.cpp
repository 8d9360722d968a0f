/*
 * Builds complete HTTP answers, each with a status, a body and a content type. Answers about
 * classes and request errors are JSON written from response structs, while the filter's answers
 * are XML put together by hand.
 */
#include "server/api/ApiAnswer.h"

#include "engine/serial/EngineJson.h"
#include "wire/CodeAuthentication.h"

#include <cctype>

namespace server {

namespace {

constexpr const char* XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Makes a reason presentable: "name is missing" becomes "Name is missing." and a closing full stop
// is not doubled. Empty text returns early, since it has no first or last character.
std::string Sentence(std::string text) {
    if (text.empty()) return text;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes beyond ASCII can have.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (text.back() != '.') text += '.';
    return text;
}

// Goes through the input once, so the ampersands it writes are not escaped again: "a<b & c"
// becomes "a&lt;b &amp; c".
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

ApiAnswer ApiAnswer::Json(int status, bool success, const std::string& error) {
    framework::ClassResponse response;
    response.success = success;
    response.error = error;
    return {status, engine::serial::EngineJson::Write(response), "application/json"};
}

ApiAnswer ApiAnswer::Joined(const std::string& className) {
    framework::ClassJoinedAnswer answer;
    answer.success = true;
    answer.className = className;
    return {200, engine::serial::EngineJson::Write(answer), "application/json"};
}

ApiAnswer ApiAnswer::BadRequest(const std::string& reason) { return Json(400, false, Sentence(reason)); }

ApiAnswer ApiAnswer::WrongKey() { return Json(401, false, "Missing or wrong API key."); }

ApiAnswer ApiAnswer::TooLarge() { return Json(413, false, "The body is over 1 MiB."); }

// The count is the answer element's fourth child, where the app's reader also looks for it when
// no element is named "found".
ApiAnswer ApiAnswer::FilterCount(int found) {
    return {200,
            std::string(XML_DECLARATION) +
                "<rsp stat=\"ok\"><method>webpurify.live.check</method><format>rest</format><lang>en</lang><found>" +
                std::to_string(found) + "</found></rsp>",
            "text/xml"};
}

// The message stands in an attribute in double quotes, so it has to be escaped; the code is a
// number and needs none.
ApiAnswer ApiAnswer::FilterFailure(int status, int code, const std::string& message) {
    return {status,
            std::string(XML_DECLARATION) + "<rsp stat=\"fail\"><err code=\"" + std::to_string(code) + "\" msg=\"" +
                XmlEscaped(message) + "\"/></rsp>",
            "text/xml"};
}

ApiAnswer ApiAnswer::Unavailable() {
    ApiAnswer answer = Json(503, false, "The server's database is out of reach for a moment; try again later.");
    // Set on top of the JSON answer, so that the caller learns when to try again.
    answer.retryAfter = RETRY_SECONDS;
    return answer;
}

}  // namespace server
