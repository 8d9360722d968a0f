// Wrong passwords counted per teacher name and client address. After FREE_FAILURES wrong ones
// from one address, that address waits before its next try for that name, a minute at first and
// twice as long after each further wrong one, never more than MAX_DELAY. Other addresses are not
// held back, so someone guessing a name elsewhere never locks its teacher out at their own desk.
// Unknown names are counted just like known ones, so the answers do not tell them apart.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

class SignInThrottle {
public:
    static constexpr std::int32_t FREE_FAILURES = 5;
    static constexpr std::int64_t FIRST_DELAY = 60;
    static constexpr std::int64_t MAX_DELAY = 15 * 60;
    // Entries whose wait is over and that saw no wrong password for this long are forgotten.
    static constexpr std::int64_t FORGET_AFTER = 24 * 60 * 60;

    // Seconds before this address may try this name again; 0 when it may try now.
    std::int64_t SecondsToWait(const std::string& name, const std::string& address, std::int64_t now);
    // A wrong password: returns the wait it now brings (0 while under FREE_FAILURES).
    std::int64_t Failed(const std::string& name, const std::string& address, std::int64_t now);
    // The right password from this address ends its count for the name.
    void Succeeded(const std::string& name, const std::string& address);

    // The wait after `failures` wrong passwords in a row.
    static std::int64_t DelayAfter(std::int32_t failures);

private:
    struct Entry {
        std::int32_t failures = 0;
        std::int64_t lastFailure = 0;
        std::int64_t waitUntil = 0;
    };
    using Key = std::pair<std::string, std::string>;

    void ForgetOld(std::int64_t now);

    std::mutex mutex;
    std::map<Key, Entry> entries;
    std::int64_t lastSweep = 0;
};

}  // namespace server
