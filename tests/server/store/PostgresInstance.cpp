/*
 * Runs a private PostgreSQL server through the installed command line programs, each started as a
 * child process. Start finds their folder and Launch prepares the temp folder, runs initdb and
 * hands over to StartAgain, which is also the way back after StopFast. Run carries out each of
 * these steps: it waits for the program and turns a failed exit into an exception that holds the
 * log. The `running` flag tells the destructor whether a server is left to stop.
 */
#include "tests/server/store/PostgresInstance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace support {

namespace {

// The newest installed PostgreSQL's programs, as Debian lays them out.
std::string FindBinFolder() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code passed in, a folder that does not exist gives an empty loop instead of
    // an exception, and the result is then an empty string.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl")) found.push_back(bin);
    }
    if (found.empty()) return {};
    // Versions are compared as numbers, because as text "9" would sort after "16".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back().string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PostgresInstance* PostgresInstance::Shared(std::string& whyNot) {
    static std::unique_ptr<PostgresInstance> instance;
    static std::string missing;
    // Either outcome is kept for the whole program: the instance, or the reason there is none. If
    // Start throws, both stay empty and the next call tries again.
    if (!instance && missing.empty()) instance = Start(Durability::Unsynced, missing);
    whyNot = missing;
    return instance.get();
}

std::unique_ptr<PostgresInstance> PostgresInstance::Start(Durability durability, std::string& whyNot) {
    const std::string bin = FindBinFolder();
    if (bin.empty()) {
        whyNot = "PostgreSQL's initdb and pg_ctl are not installed (Debian package postgresql)";
        return nullptr;
    }
    std::unique_ptr<PostgresInstance> instance(new PostgresInstance(bin, durability));
    // If this throws, `running` is still false, so destroying the instance does not call pg_ctl.
    instance->Launch();
    return instance;
}

PostgresInstance::PostgresInstance(std::string binFolder, Durability durability)
    : binFolder(std::move(binFolder)), durability(durability) {}

PostgresInstance::~PostgresInstance() { Stop(); }

// Runs a PostgreSQL program, as the postgres user when this process is root, with its output in
// a log file that goes into the error when it fails.
void PostgresInstance::Run(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& what) {
    const std::string log = (folder.Path() / (program + ".log")).string();
    const std::string path = binFolder + "/" + program;
    const passwd* user = getuid() == 0 ? getpwnam("postgres") : nullptr;
    if (getuid() == 0 && !user) throw std::runtime_error("running as root, and there is no postgres user to run " + program);
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first: after setuid has given up root, setgid would be refused.
        if (user && (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(126);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves the exit handlers and buffers copied from
        // the parent alone, and the parent sees 127 as a failure.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(what + " failed: " + ReadFile(log));
    }
}

void PostgresInstance::Launch() {
    const auto data = folder.Path() / "data";
    // The temp folder is ours; the postgres user must be able to enter it and own the data.
    chmod(folder.Path().c_str(), 0777);
    if (getuid() == 0) {
        const passwd* user = getpwnam("postgres");
        // A missing postgres user is passed over here, since Run reports it with its own message.
        if (user && chown(folder.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand the temp folder to the postgres user");
        }
    }
    Run("initdb", {"-D", data.string(), "-A", "trust", "-U", "postgres", "-E", "UTF8", "--locale=C", "--no-sync"},
        "initdb");
    StartAgain();
}

void PostgresInstance::StartAgain() {
    const auto data = folder.Path() / "data";
    // `-w` waits until the server accepts connections, so callers can connect on return. The empty
    // listen_addresses turns TCP off, which keeps instances from competing for a port.
    Run("pg_ctl",
        {"-D", data.string(), "-w", "-l", (folder.Path() / "server.log").string(), "-o",
         "-k " + folder.Path().string() + " -c listen_addresses='' -c max_connections=200" +
             (durability == Durability::Unsynced ? " -c fsync=off" : ""),
         "start"},
        "starting PostgreSQL");
    running = true;
}

void PostgresInstance::StopFast() {
    // Cleared before the stop, so the destructor does not try again if this throws. Unlike Stop, a
    // failure here reaches the caller.
    running = false;
    Run("pg_ctl", {"-D", (folder.Path() / "data").string(), "-m", "fast", "-w", "stop"}, "stopping PostgreSQL");
}

void PostgresInstance::Stop() {
    if (!running) return;
    running = false;
    try {
        Run("pg_ctl", {"-D", (folder.Path() / "data").string(), "-m", "fast", "-w", "stop"}, "stopping PostgreSQL");
    } catch (const std::exception&) {
        // The folder goes away with the object; a server that will not stop loses its files.
    }
}

std::string PostgresInstance::NewDatabaseUrl() {
    // The counter keeps names apart within the instance: store_test_1, then store_test_2. A host
    // that is a folder path makes the client connect through the socket there.
    const std::string name = "store_test_" + std::to_string(++databases);
    Run("createdb", {"-h", folder.Path().string(), "-U", "postgres", name}, "createdb");
    return "postgresql:///" + name + "?host=" + folder.Path().string() + "&user=postgres";
}

}  // namespace support
