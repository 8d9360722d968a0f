// The real mindlab-server binary, started in the background by a test: its output goes to a file,
// the port it took is read from its first line, and Stop() sends SIGTERM and waits for the exit.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace support {

class ServerProcess {
public:
    // Starts the binary with the arguments and waits until it says where it listens.
    ServerProcess(const std::vector<std::string>& arguments, const std::string& outputFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Listening() const { return port > 0; }
    int Port() const { return port; }
    std::string Url(const std::string& path = "") const;
    std::string Output() const;

    // SIGTERM, then the exit status (or -1 after the time-out, when the server is killed).
    int Stop(std::chrono::seconds timeout = std::chrono::seconds(10));
    // SIGKILL, as a crash or kill -9 ends it: nothing of the server runs after it.
    void Kill();

private:
    std::string outputFile;
    int child = -1;
    int port = 0;
};

}  // namespace support
