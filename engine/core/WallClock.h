// The wall clock that frame times are measured on: seconds on a monotonic clock. The engine and the
// frame loop read it and nothing else; a test puts a clock of its own in its place.
#pragma once

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double Now() const = 0;

    // The process's monotonic clock.
    static const WallClock& Steady();
};

}  // namespace engine
