// One network interface of the machine as the platform reports it: its name, whether it is up,
// whether it is the loopback. The network's reachability is read from a list of them.
#pragma once

#include <string>

namespace engine {

struct NetworkInterfaceState {
    std::string name;
    bool up = false;
    bool loopback = false;
};

}  // namespace engine
