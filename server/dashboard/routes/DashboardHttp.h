// The HTTP details of the dashboard: reading cookies and form fields, and writing pages,
// redirects and cookies with the headers every dashboard answer carries (no caching, no framing,
// no scripts, nothing loaded from elsewhere).
#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace server {

class DashboardHttp {
public:
    static constexpr std::string_view SESSION_COOKIE = "mindlab_session";
    static constexpr std::string_view SIGN_IN_COOKIE = "mindlab_signin";

    // The value of one cookie of the request, or "".
    static std::string Cookie(const httplib::Request& request, std::string_view name);
    // The fields of a form post (application/x-www-form-urlencoded body only, never the query).
    static std::map<std::string, std::string> Form(const httplib::Request& request);
    // False when a field of the form, once decoded, is not UTF-8 (a %FF typed into an address).
    static bool FormIsText(const httplib::Request& request);

    // An HttpOnly, SameSite=Strict cookie for the dashboard's paths; maxAge 0 clears it. `secure`
    // over HTTPS, so the browser never sends it in the clear.
    static std::string SetCookie(std::string_view name, std::string_view value, std::int64_t maxAge, bool secure);

    static void Page(httplib::Response& response, int status, std::string html);
    static void Redirect(httplib::Response& response, const std::string& location);
    static void SecurityHeaders(httplib::Response& response);
};

}  // namespace server
