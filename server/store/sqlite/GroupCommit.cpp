/*
 * Merges concurrent writes into shared transactions by letting one waiting thread commit for the
 * others. Write queues a record from its own stack; a thread that finds no commit running takes
 * the whole queue through CommitGroup, marks the records done and wakes the rest. The committing
 * flag keeps a second group off the connection while the mutex is released.
 */
#include "server/store/sqlite/GroupCommit.h"

#include "server/store/sqlite/SqliteConnection.h"

namespace server {

using engine::serial::Error;
using engine::serial::Status;

Status GroupCommit::Write(const SqlWork& work) {
    Pending mine{&work, {}, false};
    std::unique_lock lock(mutex);
    waiting.push_back(&mine);
    while (!mine.done) {
        if (committing) {
            committed.wait(lock);
            continue;
        }
        // No commit is running: this writer commits everything that waits, its own work included.
        committing = true;
        std::deque<Pending*> group;
        group.swap(waiting);
        // Released so that new writers can queue for the next group meanwhile.
        lock.unlock();
        CommitGroup(group);
        lock.lock();
        for (Pending* pending : group) pending->done = true;
        committing = false;
        committed.notify_all();
    }
    return mine.status;
}

void GroupCommit::CommitGroup(const std::deque<Pending*>& group) {
    // IMMEDIATE takes the write lock at once, so a reader never has to be upgraded mid-way.
    if (Status begun = connection.ExecuteScript("BEGIN IMMEDIATE"); !begun) {
        for (Pending* pending : group) pending->status = begun;
        return;
    }
    for (Pending* pending : group) {
        if (!connection.InTransaction()) {
            pending->status = Error{"the transaction was ended by an earlier failure"};
            continue;
        }
        connection.ExecuteScript("SAVEPOINT one_write");
        pending->status = (*pending->work)(connection);
        if (!pending->status) connection.ExecuteScript("ROLLBACK TO one_write");
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE is needed after
        // failure as well as success.
        connection.ExecuteScript("RELEASE one_write");
    }
    Status done = connection.InTransaction() ? connection.ExecuteScript("COMMIT")
                                             : Status{Error{"the transaction was rolled back"}};
    if (!done) {
        connection.ExecuteScript("ROLLBACK");
        for (Pending* pending : group) {
            // Work that failed by itself keeps its own error.
            if (pending->status) pending->status = Error{"the commit failed: " + done.ErrorMessage()};
        }
    }
}

}  // namespace server
