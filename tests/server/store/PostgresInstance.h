// A real PostgreSQL server for the store tests, started by the test itself: initdb into a temp
// folder, listening only on a socket in that folder, stopped and removed when the test program
// ends. initdb refuses to run as root, so as root both run as the "postgres" user of the package.
#pragma once

#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

class PostgresInstance {
public:
    // Tests do not need the server to sync its commits to disk; benchmarks of durable storage do.
    enum class Durability { Unsynced, Synced };

    // The instance of this test program, started on first use, unsynced. Null when PostgreSQL's
    // programs are not installed; `whyNot` then says so. Throws when they are there but fail to start.
    static PostgresInstance* Shared(std::string& whyNot);
    // A new instance of its own, under that same rule.
    static std::unique_ptr<PostgresInstance> Start(Durability durability, std::string& whyNot);

    ~PostgresInstance();
    PostgresInstance(const PostgresInstance&) = delete;
    PostgresInstance& operator=(const PostgresInstance&) = delete;

    // A new, empty database on the instance, as a postgresql:// URL.
    std::string NewDatabaseUrl();
    std::string SocketFolder() const { return folder.Path().string(); }

    // Stops the server as an administrator's restart does (fast shutdown: every connection is
    // closed at once), and starts it again on the same data.
    void StopFast();
    void StartAgain();

private:
    PostgresInstance(std::string binFolder, Durability durability);
    void Launch();
    void Stop();
    void Run(const std::string& program, const std::vector<std::string>& arguments, const std::string& what);

    std::string binFolder;
    Durability durability;
    TempDir folder;
    bool running = false;
    int databases = 0;
};

}  // namespace support
