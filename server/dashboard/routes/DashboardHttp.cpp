/*
 * Holds the HTTP details shared by the dashboard's routes: reading cookies and form fields from a
 * request, and writing cookies, pages and redirects to a response. Page and Redirect both set the
 * security headers first, so a route that answers through them need not do it.
 */
#include "server/dashboard/routes/DashboardHttp.h"

#include "server/api/TextCheck.h"

#include <fmt/format.h>

namespace server {
namespace {

// Removes spaces only, not tabs. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string DashboardHttp::Cookie(const httplib::Request& request, std::string_view name) {
    const std::string header = request.get_header_value("Cookie");
    std::string_view rest = header;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        // For the last pair end is npos, and substr then takes all that is left.
        const std::string_view pair = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Only the first equals sign splits the pair, so "a=b=c" gives the value "b=c". The first
        // cookie with the exact name wins.
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
            return std::string(pair.substr(equals + 1));
        }
    }
    return {};
}

std::map<std::string, std::string> DashboardHttp::Form(const httplib::Request& request) {
    std::map<std::string, std::string> fields;
    const std::string type = request.get_header_value("Content-Type");
    // A test for the start of the type, so a charset after it is accepted. Another type gives no
    // fields, which looks the same to the caller as an empty form.
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0) return fields;
    httplib::Params params;
    httplib::detail::parse_query_text(request.body, params);
    // A field sent twice keeps its first value, so a second copy cannot replace a checked one.
    for (const auto& [name, value] : params) fields.emplace(name, value);
    return fields;
}

bool DashboardHttp::FormIsText(const httplib::Request& request) {
    // Names are checked as well as values. A request without form fields passes, so true does not
    // mean that a needed field is there.
    for (const auto& [name, value] : Form(request)) {
        if (!TextCheck::IsUtf8(name) || !TextCheck::IsUtf8(value)) return false;
    }
    return true;
}

// Name and value are written as they are and must not contain a semicolon, which would start a new
// attribute. A maxAge of 0 makes the browser drop the cookie.
std::string DashboardHttp::SetCookie(std::string_view name, std::string_view value, std::int64_t maxAge,
                                     bool secure) {
    return fmt::format("{}={}; Path=/dashboard; Max-Age={}; HttpOnly; SameSite=Strict{}", name, value, maxAge,
                       secure ? "; Secure" : "");
}

void DashboardHttp::SecurityHeaders(httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    // Inline styles must stay allowed because Document puts the style sheet into the page itself.
    // Scripts load only from the server's own files, so an inline script would not run.
    response.set_header(
        "Content-Security-Policy",
        "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; script-src 'self'; connect-src 'self'; "
        "form-action 'self'; "
        "frame-ancestors 'none'; base-uri 'none'");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("Referrer-Policy", "no-referrer");
}

void DashboardHttp::Page(httplib::Response& response, int status, std::string html) {
    SecurityHeaders(response);
    response.status = status;
    response.set_content(std::move(html), "text/html; charset=utf-8");
}

void DashboardHttp::Redirect(httplib::Response& response, const std::string& location) {
    SecurityHeaders(response);
    // Status 303 makes the browser fetch the new location with GET, so reloading the page after a
    // post does not send the form again.
    response.status = 303;
    response.set_header("Location", location);
}

}  // namespace server
