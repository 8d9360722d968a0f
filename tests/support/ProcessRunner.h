// Runs a program (the real mindlab binary, in end-to-end tests) without a shell and collects its
// exit status and output.
#pragma once

#include <string>
#include <vector>

namespace support {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// extraEnvironment adds NAME=VALUE entries; removedEnvironment names variables the program must
// not see.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment = {},
                         const std::vector<std::string>& removedEnvironment = {});

// A program started in the background, its output thrown away (or its error output written to
// errorFile, for a test that waits for a line): for tests that act at a moment of their choosing.
// The destructor kills and reaps it if it still runs.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extraEnvironment = {}, const std::string& errorFile = "/dev/null");
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool Started() const { return child > 0; }
    // Sends SIGKILL and waits for the end.
    void KillNow();

private:
    int child = -1;
};

// The mindlab binary that this build made.
std::string MindlabBinary();
// The mindlab-server binary that this build made.
std::string ServerBinary();

}  // namespace support
