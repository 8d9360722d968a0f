// A cap on the connections one client address holds open at once. Each held connection keeps a
// worker thread, so without a cap one address trickling bytes into many connections would take
// every worker and stall the answers to everyone else.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace server {

class ConnectionGate {
public:
    explicit ConnectionGate(int perAddress) : perAddress(perAddress) {}

    // Held for as long as the connection is open; Admitted() is false when the address was at its cap.
    class Pass {
    public:
        Pass(ConnectionGate& gate, std::string address);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        bool Admitted() const { return admitted; }

    private:
        ConnectionGate& gate;
        std::string address;
        bool admitted = false;
    };

    int OpenFrom(const std::string& address);

private:
    const int perAddress;
    std::mutex mutex;
    std::map<std::string, int> open;
};

}  // namespace server
