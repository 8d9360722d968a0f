// Password checks for one teacher name, one at a time and in the order they came. A burst of
// guesses in parallel then meets the throttle exactly as the same guesses one after another
// would: each waits its turn and reads the throttle only once the check before it has counted.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace server {

class NameTurns {
public:
    // Held for the length of one check; the next comer for the name goes once it is gone.
    class Turn {
    public:
        Turn(NameTurns& turns, const std::string& name);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        NameTurns& turns;
        std::string name;
    };

private:
    struct Queue {
        std::uint64_t nextTicket = 0;
        std::uint64_t serving = 0;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Queue> queues;  // only names with a check running or waiting
};

}  // namespace server
