// A port on 127.0.0.1 that takes connections and never answers: the kernel completes the
// handshake into the listen queue, and nobody reads. Requests to it hang until their time-out.
#pragma once

#include <string>

namespace support {

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(const std::string& pathAndQuery) const;

private:
    int listener = -1;
    int port = 0;
};

}  // namespace support
