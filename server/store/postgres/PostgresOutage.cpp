/*
 * Keeps an up-or-down flag and two failure counts under one mutex, which Failed and Reached update
 * from the threads that serve requests. Both build their line under the lock and log it after
 * letting go, so a slow log does not hold up other requests.
 */
#include "server/store/postgres/PostgresOutage.h"

#include <fmt/format.h>

#include <cstdio>

namespace server {

PostgresOutage::PostgresOutage(Log log, std::function<Clock::time_point()> now)
    : log(std::move(log)), now(std::move(now)) {
    // The parameter of the same name has been moved from and hides the member, hence `this->`.
    if (!this->log) this->log = [](const std::string& line) { std::fprintf(stderr, "mindlab-server: %s\n", line.c_str()); };
}

void PostgresOutage::Failed(const std::string& reason) {
    std::string line;
    {
        std::lock_guard lock(mutex);
        const Clock::time_point at = now();
        ++failedInAll;
        ++failedSinceLine;
        if (!down) {
            down = true;
            since = lastLine = at;
            // Starting at one drops the totals of an earlier outage. Failures at 0, 20 and 65
            // seconds log the opening line, nothing, then "2 requests"; Reached then reports 3 in
            // all.
            failedInAll = failedSinceLine = 1;
            line = "PostgreSQL cannot be reached (" + reason +
                   "); requests are answered 503 until it is back.";
            failedSinceLine = 0;
        } else if (at - lastLine >= REPEAT) {
            line = fmt::format("PostgreSQL is still out of reach: {} request{} failed in the last minute.",
                               failedSinceLine, failedSinceLine == 1 ? "" : "s");
            lastLine = at;
            failedSinceLine = 0;
        }
    }
    if (!line.empty()) log(line);
}

void PostgresOutage::Reached() {
    std::string line;
    {
        std::lock_guard lock(mutex);
        if (!down) return;
        down = false;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now() - since).count();
        line = fmt::format("PostgreSQL is back after {} s; {} request{} failed meanwhile.", seconds, failedInAll,
                           failedInAll == 1 ? "" : "s");
    }
    log(line);
}

bool PostgresOutage::Down() const {
    std::lock_guard lock(mutex);
    return down;
}

}  // namespace server
