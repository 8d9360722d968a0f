/*
 * Deletes old runs from the store on a background thread that runs Loop. The mutex guards only the
 * stopping flag; the destructor sets it, wakes the thread and joins, so the store and whatever the
 * log callback uses must outlive this object.
 */
#include "server/ops/RetentionSweeper.h"

#include "server/app/ServerContext.h"

#include <fmt/format.h>

namespace server {

RetentionSweeper::RetentionSweeper(ClassStore& store, int days, std::function<void(const std::string&)> log)
    : store(store), days(days), log(std::move(log)) {}

void RetentionSweeper::Start() {
    if (days > 0 && !thread.joinable()) thread = std::thread([this] { Loop(); });
}

RetentionSweeper::~RetentionSweeper() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

std::int64_t RetentionSweeper::Sweep(std::int64_t now) {
    // With 30 days the cutoff is now minus 2,592,000 seconds.
    auto deleted = store.DeleteRunsReceivedBefore(now - std::int64_t{days} * DAY);
    if (!deleted) {
        log(fmt::format("retention: deleting runs older than {} days failed: {}", days, deleted.ErrorMessage()));
        return 0;
    }
    log(fmt::format("retention: deleted {} run{} received more than {} days ago", deleted->runs,
                    deleted->runs == 1 ? "" : "s", days));
    return deleted->runs;
}

void RetentionSweeper::Loop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Unlocked during the sweep, so the destructor can set the flag meanwhile; the loop then
        // ends after this sweep.
        lock.unlock();
        Sweep(ServerContext::Now());
        lock.lock();
        wake.wait_for(lock, std::chrono::seconds(DAY), [this] { return stopping; });
    }
}

}  // namespace server
