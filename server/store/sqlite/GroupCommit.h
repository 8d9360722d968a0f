// Writes to one SQLite connection, committed in groups, and made durable by one file sync per
// group. A writer thread puts every write waiting into one transaction (each in a savepoint of its
// own) and commits it into the write-ahead log without waiting for the disk; a sync thread then
// syncs the log once for every group committed meanwhile and only then wakes their writers. So the
// writer readies the next group while the disk takes the last one, and one sync carries every post
// that was waiting. Callers hand in work whose rows are ready (parsed, checked and bound on their
// own threads), so the writer's time goes on the statements alone. Every Write returns only after
// its own work is committed and synced (or has failed and been rolled back alone): an answered
// write is on disk.
#pragma once

#include "server/store/SqlDatabase.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace server {

class SqliteConnection;

class GroupCommit {
public:
    // `connection` commits without syncing (synchronous=NORMAL); `log` is its write-ahead log.
    GroupCommit(SqliteConnection& connection, std::filesystem::path log);
    // Commits and syncs what waits, then stops both threads.
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    engine::serial::Status Write(const SqlWork& work);
    // The syncs so far and the writes they carried.
    SyncCounts Counts() const;

private:
    struct Pending {
        const SqlWork* work;
        engine::serial::Status status;
        std::binary_semaphore done{0};
    };

    void WriteGroups();
    void SyncGroups();
    void CommitGroup(const std::vector<Pending*>& group);
    engine::serial::Status SyncLog();

    SqliteConnection& connection;
    const std::filesystem::path log;
    int logFile = -1;

    mutable std::mutex mutex;
    std::condition_variable arrived;    // a write waits for the writer
    std::condition_variable committed;  // a group waits for the sync
    std::vector<Pending*> waiting;
    std::vector<Pending*> unsynced;
    bool stopping = false;
    bool writerDone = false;
    SyncCounts counts;
    std::thread syncer;
    std::thread writer;
};

}  // namespace server
