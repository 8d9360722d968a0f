// The device's reachability, read from the machine's network interfaces each time it is asked:
// an interface that is up, other than loopback, counts as a local network (a mobile modem's
// interface, wwan or rmnet, as a carrier network). A setting can force an answer so that tests
// and scripted runs can put the device offline.
#pragma once

#include "engine/net/Reachability.h"
#include "engine/platform/NetworkInterfaceState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class NetworkReachability {
public:
    // overrideSetting as for SetOverride.
    explicit NetworkReachability(std::string_view overrideSetting = "");

    // What this engine's device reports (its setting kept with the engine).
    static NetworkReachability& Of(Engine& engine);

    // "" reads the interfaces; "none", "carrier" and "local" force that answer. Anything else is
    // logged as a warning and reads the interfaces; then false is returned.
    bool SetOverride(std::string_view setting);

    Reachability Current() const;

    static std::vector<NetworkInterfaceState> ReadInterfaces();
    static Reachability FromInterfaces(const std::vector<NetworkInterfaceState>& interfaces);

private:
    std::optional<Reachability> forced;
};

}  // namespace engine
