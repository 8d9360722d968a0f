/*
 * Decides how the device is connected, from a forced setting if there is one and otherwise from
 * the platform's network interfaces. SetOverride turns text into that forced value; Current
 * returns it, or asks the platform for its interface list on each call and lets FromInterfaces
 * classify it.
 */
#include "engine/net/NetworkReachability.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// Interface names that Linux and Android give to mobile data modems.
constexpr std::array<std::string_view, 3> CARRIER_PREFIXES = {"wwan", "rmnet", "ccmni"};

bool IsCarrier(std::string_view name) {
    return std::any_of(CARRIER_PREFIXES.begin(), CARRIER_PREFIXES.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

std::string Normalised(std::string_view setting) {
    std::string text;
    for (char c : setting) {
        // The casts keep bytes above 0x7F from reaching isspace and tolower as negative values,
        // which would be undefined. Whitespace is dropped inside the text too, so " Lo cal" reads
        // as local.
        if (!std::isspace(static_cast<unsigned char>(c)))
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

NetworkReachability::NetworkReachability(std::string_view overrideSetting) {
    SetOverride(overrideSetting);
}

bool NetworkReachability::SetOverride(std::string_view setting) {
    std::string text = Normalised(setting);
    // Cleared first, so an empty or unknown setting also drops an earlier override.
    forced.reset();
    if (text.empty()) return true;
    if (text == "none") {
        forced = Reachability::NotReachable;
    } else if (text == "carrier") {
        forced = Reachability::ReachableViaCarrierDataNetwork;
    } else if (text == "local") {
        forced = Reachability::ReachableViaLocalAreaNetwork;
    } else {
        Log::Warning(
            fmt::format("Unknown network reachability setting \"{}\": use \"\", \"none\", \"carrier\" or "
                        "\"local\". Reading the network interfaces instead.",
                        setting));
        return false;
    }
    return true;
}

NetworkReachability& NetworkReachability::Of(Engine& engine) {
    return engine.Parts().Get<NetworkReachability>();
}

Reachability NetworkReachability::Current() const {
    if (forced) return *forced;
    return FromInterfaces(ReadInterfaces());
}

std::vector<NetworkInterfaceState> NetworkReachability::ReadInterfaces() {
    return Platform::Current().NetworkInterfaces();
}

Reachability NetworkReachability::FromInterfaces(const std::vector<NetworkInterfaceState>& interfaces) {
    bool carrier = false;
    for (const NetworkInterfaceState& state : interfaces) {
        if (!state.up || state.loopback) continue;
        // A live interface without a carrier prefix decides at once, so rmnet0 together with wlan0
        // is local in either order; rmnet0 alone is carrier, and loopback alone is not reachable.
        if (!IsCarrier(state.name)) return Reachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? Reachability::ReachableViaCarrierDataNetwork : Reachability::NotReachable;
}

}  // namespace engine
