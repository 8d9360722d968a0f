/*
 * Serves the browser build under /play. Register ties three routes to the handlers: the bare
 * address redirects, /play/ gives the start page with the settings written into it, and anything
 * below goes to File, which reads through PlayFiles. The page is never to be stored, while the
 * other files may be kept but must be checked by their tag before each use.
 */
#include "server/play/PlayRoutes.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace server {

namespace {
void SecurityHeaders(httplib::Response& response) {
    response.set_header("Content-Security-Policy", PlayRoutes::CONTENT_SECURITY_POLICY);
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
}

bool TakesGzip(const httplib::Request& request) {
    return request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}
}  // namespace

PlayRoutes::PlayRoutes(const ServerSettings& settings, PlayFiles files) : settings(settings), files(std::move(files)) {}

std::filesystem::path PlayRoutes::DefaultFolder() {
    // A variable that is set but empty counts as not set, and the folder under the source tree is
    // used.
    if (const char* folder = std::getenv("MINDLAB_PLAY_DIR"); folder && *folder) return folder;
    return std::filesystem::path(MINDLAB_SOURCE_DIR) / "build-web" / "play";
}

void PlayRoutes::Register(httplib::Server& http) {
    // The slash at the end matters: relative links in the page resolve below /play/ only when it
    // is there. The query is carried along, and encoded again because cpp-httplib has already
    // decoded it: a value "x&y" must go out as "x%26y" or it would split in two.
    http.Get("/play", [](const httplib::Request& request, httplib::Response& response) {
        std::string target = "/play/";
        if (!request.params.empty()) {
            target += "?";
            bool first = true;
            for (const auto& [name, value] : request.params) {
                target += (first ? "" : "&") + httplib::detail::encode_query_param(name) + "=" +
                          httplib::detail::encode_query_param(value);
                first = false;
            }
        }
        response.set_redirect(target, 302);
    });
    // The handlers hold this object's address, so it must outlive the server's use of them.
    http.Get("/play/", [this](const httplib::Request& request, httplib::Response& response) { Page(request, response); });
    http.Get(R"(/play/(.+))", [this](const httplib::Request& request, httplib::Response& response) { File(request, response); });
}

std::string PlayRoutes::PageWithSettings(const std::string& page) const {
    nlohmann::json config = {{"apiKey", settings.apiKey}, {"filterKey", settings.filterKey}};
    std::string json = config.dump();
    // "</script>" or "<!--" inside the data would end or change the script element.
    std::string safe;
    for (char c : json) safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    const std::string tag = "<script id=\"mindlab-config\" type=\"application/json\">" + safe + "</script>";
    std::string out = page;
    // Only the first mark is replaced; a page without one goes out unchanged.
    if (auto at = out.find(CONFIG_MARK); at != std::string::npos) out.replace(at, std::string_view(CONFIG_MARK).size(), tag);
    return out;
}

void PlayRoutes::NotBuilt(httplib::Response& response) const {
    SecurityHeaders(response);
    response.status = 503;
    // Not stored, so that a reload after the build shows the real page.
    response.set_header("Cache-Control", "no-store");
    response.set_content(
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>mindlab in the browser</title></head>"
        "<body><h1>mindlab in the browser is not built yet</h1>"
        "<p>On the computer that runs mindlab-server, build it with <code>scripts/build-web</code> "
        "(<code>scripts/install-deps</code> installs what it needs), then reload this page.</p></body></html>",
        "text/html; charset=utf-8");
}

void PlayRoutes::Page(const httplib::Request&, httplib::Response& response) {
    if (!files.Built()) return NotBuilt(response);
    std::optional<PlayFile> page = files.Read("index.html", false);
    // The file can vanish between the Built test and this read, which gets the same answer.
    if (!page) return NotBuilt(response);
    SecurityHeaders(response);
    // The page carries the keys: it is asked for afresh every time and kept by no cache.
    response.set_header("Cache-Control", "no-store");
    response.set_content(PageWithSettings(page->content), page->contentType.c_str());
}

void PlayRoutes::File(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    // Asked for by name, the page must still go through Page; read as a plain file it would lack
    // its settings and be sent with the weaker cache rule.
    if (name == "index.html") return Page(request, response);
    std::optional<PlayFile> file = files.Read(name, TakesGzip(request));
    if (!file) {
        response.status = 404;
        response.set_content("There is nothing at this address.\n", "text/plain; charset=utf-8");
        return;
    }
    SecurityHeaders(response);
    response.set_header("ETag", file->etag);
    // The browser may keep a copy but has to ask again each time; an unchanged file then costs
    // only a 304 without a body.
    response.set_header("Cache-Control", "no-cache");
    // Tells shared caches to keep the packed and plain forms apart, so a client that cannot unpack
    // gzip is not given the packed one.
    response.set_header("Vary", "Accept-Encoding");
    if (request.get_header_value("If-None-Match") == file->etag) {
        response.status = 304;
        return;
    }
    // Set only when the packed bytes are really sent: a client may accept gzip while the build
    // made no such copy.
    if (file->gzipped) response.set_header("Content-Encoding", "gzip");
    response.set_content(std::move(file->content), file->contentType.c_str());
}

}  // namespace server
