/*
 * Works out the /play address to show to students. For prefers the Host header of the teacher's
 * own request, since that address has just worked over the network. When the header is unusable or
 * names this computer, it falls back to the listen host, and from there to the first network
 * interface. The url stays empty if that finds nothing.
 */
#include "server/play/PlayAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <optional>

namespace server {

namespace {

std::string HostOf(std::string_view hostHeader) {
    if (hostHeader.starts_with("[")) return std::string(hostHeader.substr(0, hostHeader.find(']') + 1));
    return std::string(hostHeader.substr(0, hostHeader.find(':')));
}

// A host header holds only a name or an address and a port: anything else is not used.
bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == ':' || c == '[' || c == ']';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::string> FirstNetworkAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before the family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

bool PlayAddress::IsLoopbackHost(std::string_view host) {
    // IPv6 loopback comes in two forms: HostOf keeps the brackets, a bare address has none.
    return host == "localhost" || host.starts_with("127.") || host == "[::1]" || host == "::1";
}

PlayAddress PlayAddress::For(const ServerSettings& settings, std::string_view hostHeader) {
    PlayAddress answer;
    const std::string scheme = settings.Tls() ? "https" : "http";
    // Depends on the listen host alone, so an answer can carry a url and still be unreachable.
    answer.reachable = !IsLoopbackHost(settings.listenHost);
    const std::string host = HostOf(hostHeader);
    // The whole header is checked, port included, because the whole header goes into the url.
    if (IsPlainHost(hostHeader) && !host.empty() && !IsLoopbackHost(host)) {
        answer.url = scheme + "://" + std::string(hostHeader) + "/play";
        return answer;
    }
    std::string address = settings.listenHost;
    if (address == "0.0.0.0" || address == "::" || address.empty() || IsLoopbackHost(address)) {
        address = FirstNetworkAddress().value_or("");
    }
    if (!address.empty()) answer.url = scheme + "://" + address + ":" + std::to_string(settings.listenPort) + "/play";
    return answer;
}

}  // namespace server
