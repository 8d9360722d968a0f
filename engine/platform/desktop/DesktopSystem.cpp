// The desktop's view of the machine: its network interfaces, its machine id, and xdg-open for links.
#include "engine/platform/desktop/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "engine/files/FileStreams.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

extern char** environ;

namespace engine {

// getifaddrs lists an interface once per address; it is up when any entry says so.
std::vector<NetworkInterfaceState> DesktopPlatform::NetworkInterfaces() {
    std::vector<NetworkInterfaceState> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("Network reachability: the network interfaces could not be read; reporting not reachable.");
        return interfaces;
    }
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        auto known = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const NetworkInterfaceState& state) { return state.name == entry->ifa_name; });
        if (known == interfaces.end()) known = interfaces.insert(interfaces.end(), {entry->ifa_name, false, false});
        known->up = known->up || (entry->ifa_flags & IFF_UP) != 0;
        known->loopback = known->loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
    }
    freeifaddrs(list);
    return interfaces;
}

bool DesktopPlatform::OpenLink(const std::string& url) {
    // Started without a shell, with the link as a single argument, so nothing in it is interpreted.
    pid_t child = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("Could not open the link: xdg-open is not available.");
        return false;
    }
    int status = 0;
    waitpid(child, &status, WNOHANG);
    return true;
}

std::string DesktopPlatform::MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        InputFileStream in(path);
        std::string id;
        if (in >> id && !id.empty()) return id;
    }
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

long DesktopPlatform::UtcOffsetSeconds(std::int64_t unixSeconds) {
    const std::time_t at = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&at, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace engine
