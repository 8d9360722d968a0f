// When the outbox tries again: 30 s after a failed try, doubling after every further failed round
// up to an hour, and back to 30 s once a try gets through. Times are the app's real time in
// seconds, so that a paused game does not hold uploads back. Other waits (a disk that was full)
// give their own first and longest delays.
#pragma once

namespace framework {

class RetrySchedule {
public:
    static constexpr double FIRST_DELAY = 30.0;
    static constexpr double LONGEST_DELAY = 3600.0;

    RetrySchedule() = default;
    RetrySchedule(double firstDelay, double longestDelay)
        : firstDelay(firstDelay), longestDelay(longestDelay), delay(firstDelay) {}

    // A try failed at now: the next one is due after the current delay, which then doubles.
    void Failed(double now);
    // A try got through: nothing is due until the next failure, which waits the first delay again.
    void Succeeded();

    bool Due(double now) const { return armed && now >= nextTry; }
    bool Armed() const { return armed; }
    double NextTry() const { return nextTry; }
    // The wait that the last failure set.
    double LastDelay() const { return lastDelay; }

private:
    double firstDelay = FIRST_DELAY;
    double longestDelay = LONGEST_DELAY;
    bool armed = false;
    double nextTry = 0;
    double delay = FIRST_DELAY;
    double lastDelay = 0;
};

}  // namespace framework
