// HTTP from a chosen client address: a socket bound to another loopback address (127.0.0.2, …)
// before it connects, so that a test can be two computers at once. One request per connection,
// written and read as bytes; also a connection that trickles its request a byte at a time.
#pragma once

#include <string>

namespace support {

class ClientFrom {
public:
    ClientFrom(std::string address, int port) : address(std::move(address)), port(port) {}

    // Sends the request and reads the whole answer (status line, headers and body); "" when the
    // connection failed.
    std::string Send(const std::string& request) const;
    // A connected socket from the address, or -1.
    int Connect() const;

    static int Status(const std::string& answer);
    static std::string Header(const std::string& answer, const std::string& name);
    static std::string Body(const std::string& answer);

private:
    std::string address;
    int port;
};

}  // namespace support
