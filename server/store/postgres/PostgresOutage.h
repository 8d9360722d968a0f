// Whether the PostgreSQL server can be reached, and the log of an outage: one line when it
// begins, then at most one a minute with the count of failed requests, and one when it ends, so
// that a database down for an hour does not fill the disk with a line per request.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace server {

class PostgresOutage {
public:
    using Clock = std::chrono::steady_clock;
    using Log = std::function<void(const std::string&)>;
    static constexpr std::chrono::seconds REPEAT{60};

    explicit PostgresOutage(Log log = {}, std::function<Clock::time_point()> now = Clock::now);

    // A request found the database out of reach.
    void Failed(const std::string& reason);
    // A request reached it.
    void Reached();
    bool Down() const;

private:
    Log log;
    std::function<Clock::time_point()> now;
    mutable std::mutex mutex;
    bool down = false;
    Clock::time_point since;
    Clock::time_point lastLine;
    std::int64_t failedSinceLine = 0;
    std::int64_t failedInAll = 0;
};

}  // namespace server
