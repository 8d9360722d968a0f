/*
 * Starts programs with posix_spawn, handing them an argument list and an environment built from
 * the caller's own. One path waits for the end and returns the exit status with both outputs,
 * which pass through temporary files. The other leaves the child running and keeps its process id,
 * so that it can be killed and reaped later.
 */
#include "tests/support/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace support {

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// If the program cannot be started, exitCode keeps its initial -1 and both outputs are empty.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment,
                         const std::vector<std::string>& removedEnvironment) {
    ProcessResult result;
    // These must be writable arrays, since mkstemp replaces the X's in place; the finished names
    // are used again for reading and removing.
    char outTemplate[] = "/tmp/mindlab-out-XXXXXX";
    char errTemplate[] = "/tmp/mindlab-err-XXXXXX";
    // Files take any amount of output, whereas a full pipe would block the child while this
    // process sits in waitpid.
    int outFd = mkstemp(outTemplate);
    int errFd = mkstemp(errTemplate);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);

    std::vector<char*> argv;
    // The pointers borrow from the caller's strings, which outlive the spawn call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    auto removed = [&](const char* entry) {
        // The '=' check demands the whole name: "PATH" removes "PATH=/bin" but keeps "PATHEXT=x".
        for (const auto& name : removedEnvironment)
            if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=') return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!removed(*e)) envp.push_back(*e);
    // Extras are added after the filter, so a variable named in both lists loses its inherited
    // value and gets the new one.
    for (const auto& extra : extraEnvironment) envp.push_back(const_cast<char*>(extra.c_str()));
    envp.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        // Death by a signal is reported as a shell does it: SIGKILL, number 9, gives 137.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    result.out = ReadAll(outTemplate);
    result.err = ReadAll(errTemplate);
    std::remove(outTemplate);
    std::remove(errTemplate);
    return result;
}

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& extraEnvironment, const std::string& errorFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const auto& extra : extraEnvironment) envp.push_back(const_cast<char*>(extra.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    // child stays -1 when the start fails, so Started() is false and KillNow() does nothing.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) child = pid;
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundProcess::~BackgroundProcess() { KillNow(); }

void BackgroundProcess::KillNow() {
    if (child <= 0) return;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Forgetting the id makes a second call, such as the destructor's, harmless; once reaped, the
    // number may belong to another process.
    child = -1;
}

std::string MindlabBinary() { return MINDLAB_BINARY; }

std::string ServerBinary() { return MINDLAB_SERVER_BINARY; }

}  // namespace support
