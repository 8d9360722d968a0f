/*
 * Spells each reachability value as its enumerator's name; a value outside the enum falls past the
 * switch and reads as NotReachable.
 */
#include "engine/net/Reachability.h"

namespace engine {

std::string_view ReachabilityName(Reachability reachability) {
    switch (reachability) {
        case Reachability::NotReachable: return "NotReachable";
        case Reachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case Reachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace engine
