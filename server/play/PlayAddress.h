// The address students open for the browser build: this server's /play as other devices on the
// school's network reach it. A teacher who reached the dashboard by a network address gets that
// one; from this computer itself (127.0.0.1, localhost) the address of its first network interface
// is used instead. A server that listens only on this computer cannot be reached by students at
// all, and the answer says so.
#pragma once

#include "server/app/ServerSettings.h"

#include <string>
#include <string_view>

namespace server {

struct PlayAddress {
    std::string url;         // "http://192.168.1.20:8787/play"; empty when there is none
    bool reachable = false;  // false: the server listens only on this computer

    static PlayAddress For(const ServerSettings& settings, std::string_view hostHeader);
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace server
