// Writes to one SQLite connection, committed in groups: writers that arrive while a commit is
// being synced wait, and the next of them commits all of theirs in one transaction, each in a
// savepoint of its own. A file sync per commit is the cost of durability; sharing it lets a class
// of devices post at once without queueing behind one sync each. Every Write still returns only
// after its own work is committed (or has failed and been rolled back alone).
#pragma once

#include "server/store/SqlDatabase.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace server {

class SqliteConnection;

class GroupCommit {
public:
    explicit GroupCommit(SqliteConnection& connection) : connection(connection) {}
    engine::serial::Status Write(const SqlWork& work);

private:
    struct Pending {
        const SqlWork* work;
        engine::serial::Status status;
        bool done = false;
    };

    void CommitGroup(const std::deque<Pending*>& group);

    SqliteConnection& connection;
    std::mutex mutex;
    std::condition_variable committed;
    std::deque<Pending*> waiting;
    bool committing = false;
};

}  // namespace server
