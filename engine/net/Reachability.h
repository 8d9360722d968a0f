// How the device can reach the internet, as the connectivity check reads it: not at all, through
// a carrier (mobile) data network, or through a local network (Wi-Fi, cable).
#pragma once

#include <string_view>

namespace engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view ReachabilityName(Reachability reachability);

}  // namespace engine
