#include "server/store/sqlite/GroupCommit.h"

#include "server/store/sqlite/SqliteConnection.h"

namespace server {

using engine::serial::Error;
using engine::serial::Status;

GroupCommit::GroupCommit(SqliteConnection& connection) : connection(connection), writer([this] { Run(); }) {}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    arrived.notify_one();
    writer.join();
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

CommitCounts GroupCommit::Counts() const {
    std::lock_guard lock(mutex);
    return counts;
}

void GroupCommit::Run() {
    std::vector<Pending*> group;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            arrived.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (waiting.empty()) return;
            group.swap(waiting);
        }
        CommitGroup(group);
        {
            std::lock_guard lock(mutex);
            ++counts.commits;
            counts.writes += static_cast<std::int64_t>(group.size());
        }
        // Each writer is woken alone, once its group is on disk.
        for (Pending* pending : group) pending->done.release();
        group.clear();
    }
}

void GroupCommit::CommitGroup(const std::vector<Pending*>& group) {
    // IMMEDIATE takes the write lock at once, so a reader never has to be upgraded mid-way.
    if (Status begun = connection.Execute("BEGIN IMMEDIATE"); !begun) {
        for (Pending* pending : group) pending->status = begun;
        return;
    }
    for (Pending* pending : group) {
        if (!connection.InTransaction()) {
            pending->status = Error{"the transaction was ended by an earlier failure"};
            continue;
        }
        connection.Execute("SAVEPOINT one_write");
        pending->status = (*pending->work)(connection);
        if (!pending->status) connection.Execute("ROLLBACK TO one_write");
        connection.Execute("RELEASE one_write");
    }
    Status done = connection.InTransaction() ? connection.Execute("COMMIT")
                                             : Status{Error{"the transaction was rolled back"}};
    if (!done) {
        connection.ExecuteScript("ROLLBACK");
        for (Pending* pending : group) {
            if (pending->status) pending->status = Error{"the commit failed: " + done.ErrorMessage()};
        }
    }
}

}  // namespace server
