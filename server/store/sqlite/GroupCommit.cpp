/*
 * Moves each caller's Pending through two queues guarded by one mutex: the writer thread swaps out
 * `waiting` and commits it, then the sync thread swaps out `unsynced`, syncs the log and releases
 * each caller. A Pending lives on its caller's stack, so it must not be touched after its release.
 * Within this class only the writer thread runs statements on the connection.
 */
#include "server/store/sqlite/GroupCommit.h"

#include "server/store/sqlite/SqliteConnection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

using engine::serial::Error;
using engine::serial::Status;

// Both threads start during construction and use the mutex, conditions and queues at once, so the
// thread members must stay declared after those.
GroupCommit::GroupCommit(SqliteConnection& connection, std::filesystem::path log)
    : connection(connection), log(std::move(log)), syncer([this] { SyncGroups(); }),
      writer([this] { WriteGroups(); }) {}

// The writer must be joined before `writerDone` is set: it may still hand over a last group, and a
// sync thread that had already left would keep those callers blocked for good.
GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    arrived.notify_one();
    writer.join();
    {
        std::lock_guard lock(mutex);
        writerDone = true;
    }
    committed.notify_one();
    syncer.join();
    if (logFile >= 0) close(logFile);
}

Status GroupCommit::Write(const SqlWork& work) {
    Pending mine{&work, {}};
    {
        std::lock_guard lock(mutex);
        waiting.push_back(&mine);
    }
    arrived.notify_one();
    mine.done.acquire();
    return mine.status;
}

SyncCounts GroupCommit::Counts() const {
    std::lock_guard lock(mutex);
    return counts;
}

void GroupCommit::WriteGroups() {
    std::vector<Pending*> group;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            arrived.wait(lock, [this] { return stopping || !waiting.empty(); });
            // Stopping alone does not end the loop; writes still queued are committed first.
            if (waiting.empty()) return;
            group.swap(waiting);
        }
        // Runs without the mutex, so writes that arrive meanwhile queue up and form the next
        // group.
        CommitGroup(group);
        {
            std::lock_guard lock(mutex);
            unsynced.insert(unsynced.end(), group.begin(), group.end());
        }
        committed.notify_one();
        group.clear();
    }
}

void GroupCommit::SyncGroups() {
    std::vector<Pending*> groups;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            committed.wait(lock, [this] { return writerDone || !unsynced.empty(); });
            if (unsynced.empty()) return;
            groups.swap(unsynced);
        }
        // One sync makes every group committed so far durable: the log holds them in order.
        const Status synced = SyncLog();
        {
            std::lock_guard lock(mutex);
            // Groups of 3 and 2 writes taken together count as one sync and five writes. Counting
            // before the release lets a caller find its own write in Counts.
            ++counts.syncs;
            counts.writes += static_cast<std::int64_t>(groups.size());
        }
        for (Pending* pending : groups) {
            // A write that had already failed keeps its own reason.
            if (pending->status && !synced) pending->status = synced;
            pending->done.release();
        }
        groups.clear();
    }
}

Status GroupCommit::SyncLog() {
    // The log exists once the connection has written; it stays while the connection is open.
    if (logFile < 0) logFile = open(log.c_str(), O_RDWR | O_CLOEXEC);
    if (logFile < 0) return Error{"cannot open the store's log " + log.string() + ": " + std::strerror(errno)};
    if (fdatasync(logFile) != 0) return Error{"the disk did not take the store's log: " + std::string(std::strerror(errno))};
    return {};
}

void GroupCommit::CommitGroup(const std::vector<Pending*>& group) {
    // IMMEDIATE takes the write lock at once, so a reader never has to be upgraded mid-way.
    if (Status begun = connection.Execute("BEGIN IMMEDIATE"); !begun) {
        for (Pending* pending : group) pending->status = begun;
        return;
    }
    for (Pending* pending : group) {
        // Some errors, such as a full disk, can make SQLite roll back the whole transaction. Work
        // run after that would commit statement by statement, outside the group.
        if (!connection.InTransaction()) {
            pending->status = Error{"the transaction was ended by an earlier failure"};
            continue;
        }
        connection.Execute("SAVEPOINT one_write");
        pending->status = (*pending->work)(connection);
        // ROLLBACK TO undoes the work but leaves the savepoint open, so the RELEASE is needed
        // either way. If the second of three writes fails, the first and third still commit.
        if (!pending->status) connection.Execute("ROLLBACK TO one_write");
        connection.Execute("RELEASE one_write");
    }
    Status done = connection.InTransaction() ? connection.Execute("COMMIT")
                                             : Status{Error{"the transaction was rolled back"}};
    if (!done) {
        // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail. If
        // none is open this statement merely fails, and its result is ignored.
        connection.ExecuteScript("ROLLBACK");
        for (Pending* pending : group) {
            if (pending->status) pending->status = Error{"the commit failed: " + done.ErrorMessage()};
        }
    }
}

}  // namespace server
