#include "server/auth/SignInThrottle.h"

#include <algorithm>

namespace server {

std::int64_t SignInThrottle::DelayAfter(std::int32_t failures) {
    if (failures < FREE_FAILURES) return 0;
    const std::int32_t doublings = std::min(failures - FREE_FAILURES, 10);
    return std::min(FIRST_DELAY << doublings, MAX_DELAY);
}

std::int64_t SignInThrottle::SecondsToWait(const std::string& name, const std::string& address,
                                           std::int64_t now) {
    std::lock_guard lock(mutex);
    const auto found = entries.find({name, address});
    if (found == entries.end()) return 0;
    return std::max<std::int64_t>(0, found->second.waitUntil - now);
}

std::int64_t SignInThrottle::Failed(const std::string& name, const std::string& address, std::int64_t now) {
    std::lock_guard lock(mutex);
    ForgetOld(now);
    Entry& entry = entries[{name, address}];
    ++entry.failures;
    entry.lastFailure = now;
    const std::int64_t delay = DelayAfter(entry.failures);
    entry.waitUntil = now + delay;
    return delay;
}

void SignInThrottle::Succeeded(const std::string& name, const std::string& address) {
    std::lock_guard lock(mutex);
    entries.erase({name, address});
}

// A sweep at most once an hour keeps the table to the addresses that guessed within a day, so a
// flood of made-up names cannot grow it without end.
void SignInThrottle::ForgetOld(std::int64_t now) {
    if (now - lastSweep < 60 * 60) return;
    lastSweep = now;
    std::erase_if(entries, [now](const auto& item) {
        return item.second.waitUntil <= now && now - item.second.lastFailure > FORGET_AFTER;
    });
}

}  // namespace server
