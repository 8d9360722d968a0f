/*
 * Acts as a small browser over httplib: a request carries the cookies kept so far, and Remember
 * then takes new cookies and the form token from the answer. Get and Post both work this way, so
 * the order of calls matters: a page with a form has to be read before a post can carry its token.
 * Redirects are not followed, so callers see the 303 itself.
 */
#include "tests/server/dashboard/DashboardClient.h"

#include <regex>

namespace support {

DashboardClient::DashboardClient(int port) : client_("127.0.0.1", port) {}

httplib::Headers DashboardClient::Headers() const {
    std::string cookie;
    for (const auto& [name, value] : cookies_) {
        if (!cookie.empty()) cookie += "; ";
        cookie += name + "=" + value;
    }
    if (cookie.empty()) return {};
    return {{"Cookie", cookie}};
}

void DashboardClient::Remember(const httplib::Result& result) {
    lastSetCookies_.clear();
    // A failed request leaves the cookies and the token as they were, but the list of last
    // Set-Cookie headers is already empty.
    if (!result) return;
    for (const auto& [name, value] : result->headers) {
        if (name != "Set-Cookie") continue;
        lastSetCookies_.push_back(value);
        const auto equals = value.find('=');
        const auto end = value.find(';');
        const std::string cookieName = value.substr(0, equals);
        // From "sid=abc; HttpOnly" this takes abc; with no semicolon the length comes out huge and
        // substr stops at the end of the text.
        const std::string cookieValue = value.substr(equals + 1, end - equals - 1);
        const bool cleared = value.find("Max-Age=0") != std::string::npos;
        if (cleared) {
            cookies_.erase(cookieName);
        } else {
            cookies_[cookieName] = cookieValue;
        }
    }
    static const std::regex TOKEN(R"re(name="csrf" value="([0-9a-f]+)")re");
    std::smatch match;
    // The first token on the page is taken; an answer without one leaves the earlier token in use.
    if (std::regex_search(result->body, match, TOKEN)) formToken_ = match[1];
}

httplib::Result DashboardClient::Get(const std::string& path) {
    auto result = client_.Get(path.c_str(), Headers());
    Remember(result);
    return result;
}

httplib::Result DashboardClient::Post(const std::string& path, httplib::Params fields, bool withToken) {
    // Params is a multimap, so a csrf field passed by the caller would be sent beside this one.
    if (withToken) fields.emplace("csrf", FormToken());
    auto result = client_.Post(path.c_str(), Headers(), fields);
    Remember(result);
    return result;
}

httplib::Result DashboardClient::SignIn(const std::string& name, const std::string& password) {
    // Fetches the token, and any cookie set with it, that the post has to send back.
    Get("/dashboard/sign-in");
    auto result = Post("/dashboard/sign-in", {{"name", name}, {"password", password}});
    // The session's own form token is on its first page.
    if (result && result->status == 303) {
        const std::vector<std::string> setCookies = lastSetCookies_;
        Get("/dashboard/classes");
        // Reading the class list overwrote this member, so the headers of the sign-in answer are
        // put back for LastSetCookies.
        lastSetCookies_ = setCookies;
    }
    return result;
}

std::string DashboardClient::Cookie(const std::string& name) const {
    const auto found = cookies_.find(name);
    return found == cookies_.end() ? std::string{} : found->second;
}

std::string DashboardClient::FormToken() {
    return formToken_;
}

}  // namespace support
