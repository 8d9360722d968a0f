/*
 * Runs the server program as a child process and follows it through its output file. The
 * constructor forks, then polls that file for the port; Stop or Kill ends the child and reaps it,
 * and the destructor calls Stop. A child of -1 means that there is nothing left to signal, so a
 * second Stop returns -1 at once.
 */
#include "tests/server/ServerProcess.h"

#include "tests/support/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace support {

ServerProcess::ServerProcess(const std::vector<std::string>& arguments, const std::string& outputFile)
    : outputFile(outputFile) {
    const std::string program = ServerBinary();
    child = fork();
    if (child == 0) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached when execv fails; _exit skips the exit handlers and stream buffers copied from
        // the parent.
        _exit(127);
    }
    static const std::regex listening(R"(listening on [^ ]*:(\d+))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string text = Output();
        if (std::regex_search(text, match, listening)) {
            port = std::stoi(match[1]);
            return;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            // The child ended before it listened. It is already reaped, so its ID must not be
            // signalled later, and port stays 0.
            child = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() { Stop(); }

std::string ServerProcess::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::string ServerProcess::Output() const {
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServerProcess::Stop(std::chrono::seconds timeout) {
    if (child <= 0) return -1;
    kill(child, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            child = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child = -1;
    // A death by signal is kept apart from a plain exit code: SIGTERM, number 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcess::Kill() {
    if (child <= 0) return;
    kill(child, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so this wait has no time-out; it also clears the zombie.
    waitpid(child, &status, 0);
    child = -1;
}

}  // namespace support
