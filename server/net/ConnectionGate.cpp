/*
 * Counts the open connections of each address in one map under the gate's mutex: a Pass takes a
 * place when built and returns it when destroyed, so the gate must outlive its passes.
 */
#include "server/net/ConnectionGate.h"

namespace server {

ConnectionGate::Pass::Pass(ConnectionGate& gate, std::string address) : gate(gate), address(std::move(address)) {
    std::lock_guard lock(gate.mutex);
    int& count = gate.open[this->address];
    admitted = count < gate.perAddress;
    if (admitted) {
        ++count;
    } else if (count == 0) {
        // The lookup above has just created this entry; erasing it keeps refused addresses out of
        // the map.
        gate.open.erase(this->address);
    }
}

ConnectionGate::Pass::~Pass() {
    // A refused pass never raised the count, so it must not lower it.
    if (!admitted) return;
    std::lock_guard lock(gate.mutex);
    const auto found = gate.open.find(address);
    if (found != gate.open.end() && --found->second == 0) gate.open.erase(found);
}

int ConnectionGate::OpenFrom(const std::string& address) {
    std::lock_guard lock(mutex);
    const auto found = open.find(address);
    return found == open.end() ? 0 : found->second;
}

}  // namespace server
