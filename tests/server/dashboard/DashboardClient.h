// A browser-like HTTP client for dashboard tests: it keeps the cookies the dashboard sets, reads
// the form token from the last page, and sends forms as a browser would.
#pragma once

#include <httplib.h>

#include <map>
#include <string>

namespace support {

class DashboardClient {
public:
    explicit DashboardClient(int port);

    httplib::Result Get(const std::string& path);
    // A form post; the session's (or sign-in page's) form token is added unless `withToken` is off.
    httplib::Result Post(const std::string& path, httplib::Params fields, bool withToken = true);
    // Opens the sign-in page and sends the name and password; the answer of the post (after a
    // sign-in the class list is read too, for the session's form token).
    httplib::Result SignIn(const std::string& name, const std::string& password);

    std::string Cookie(const std::string& name) const;
    void SetCookie(const std::string& name, const std::string& value) { cookies_[name] = value; }
    void ForgetCookies() { cookies_.clear(); }
    // The form token on the last page read (refreshed from the class list when none was read).
    std::string FormToken();

    // Every Set-Cookie header of the last answer, as sent.
    const std::vector<std::string>& LastSetCookies() const { return lastSetCookies_; }

private:
    httplib::Headers Headers() const;
    void Remember(const httplib::Result& result);

    httplib::Client client_;
    std::map<std::string, std::string> cookies_;
    std::string formToken_;
    std::vector<std::string> lastSetCookies_;
};

}  // namespace support
