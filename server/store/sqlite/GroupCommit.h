// Writes to one SQLite connection, committed in groups by a writer thread of their own: every
// write waiting when the writer comes round goes into one transaction, each in a savepoint of its
// own, and one file sync commits them all. Writers that arrive while a group is being written or
// synced wait for the next group. Callers hand in work whose rows are ready (parsed, checked and
// bound on their own threads), so the writer's time goes on the statements and the sync alone.
// Every Write still returns only after its own work is committed (or has failed and been rolled
// back alone): an answered write is on disk.
#pragma once

#include "server/store/SqlDatabase.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace server {

class SqliteConnection;

class GroupCommit {
public:
    explicit GroupCommit(SqliteConnection& connection);
    // Commits what waits, then stops the writer.
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    engine::serial::Status Write(const SqlWork& work);
    CommitCounts Counts() const;

private:
    struct Pending {
        const SqlWork* work;
        engine::serial::Status status;
        std::binary_semaphore done{0};
    };

    void Run();
    void CommitGroup(const std::vector<Pending*>& group);

    SqliteConnection& connection;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Pending*> waiting;
    bool stopping = false;
    CommitCounts counts;
    std::thread writer;
};

}  // namespace server
