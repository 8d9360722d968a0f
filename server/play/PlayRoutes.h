// The browser build at /play: the page, its program and glue and the shipped fonts, served with
// their content types, entity tags from their content (a browser asks again and gets 304 while the
// build is unchanged), gzip copies where the client takes them, and a Content-Security-Policy
// that lets the page load and connect only to this server (plus the compiling of WebAssembly).
// The page carries the keys the app's services check, so a student's device needs no set-up and
// every service defaults to the page's own origin; no other site can read the page, as the server
// sends no cross-origin permission. Without a build, /play says how to make one.
#pragma once

#include "server/app/ServerSettings.h"
#include "server/play/PlayFiles.h"

#include <httplib.h>

namespace server {

class PlayRoutes {
public:
    static constexpr const char* CONTENT_SECURITY_POLICY =
        "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; font-src 'self'; "
        "img-src 'self'; connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; "
        "frame-ancestors 'none'";
    static constexpr const char* CONFIG_MARK = "<!--MINDLAB-CONFIG-->";

    PlayRoutes(const ServerSettings& settings, PlayFiles files);
    void Register(httplib::Server& http);

    // The play folder: $MINDLAB_PLAY_DIR, else build-web/play of the source tree.
    static std::filesystem::path DefaultFolder();
    // The page with the settings the program starts with, as JSON that cannot end its script tag.
    std::string PageWithSettings(const std::string& page) const;

private:
    void Page(const httplib::Request& request, httplib::Response& response);
    void File(const httplib::Request& request, httplib::Response& response);
    void NotBuilt(httplib::Response& response) const;

    const ServerSettings& settings;
    PlayFiles files;
};

}  // namespace server
