// `--retention-days N`: once a day, runs received more than N days ago are deleted with their
// trials, and the log says how many went. The first sweep is at start-up.
#pragma once

#include "server/store/ClassStore.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class RetentionSweeper {
public:
    static constexpr std::int64_t DAY = 24 * 60 * 60;

    RetentionSweeper(ClassStore& store, int days, std::function<void(const std::string&)> log);
    ~RetentionSweeper();
    RetentionSweeper(const RetentionSweeper&) = delete;
    RetentionSweeper& operator=(const RetentionSweeper&) = delete;

    // Sweeps now and then once a day, on a thread of its own, until destroyed; nothing when the
    // retention is 0 days.
    void Start();
    // One sweep at `now` (UTC seconds): returns the runs deleted.
    std::int64_t Sweep(std::int64_t now);

private:
    void Loop();

    ClassStore& store;
    int days;
    std::function<void(const std::string&)> log;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

}  // namespace server
