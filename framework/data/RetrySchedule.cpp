/*
 * Moves the time of the next try on a failure and disarms it on a success.
 */
#include "framework/data/RetrySchedule.h"

#include <algorithm>

namespace framework {

void RetrySchedule::Failed(double now) {
    armed = true;
    lastDelay = delay;
    // Uses the delay before it doubles. With the defaults, failures in a row wait 30, 60, 120,
    // 240, 480, 960 and 1920 s, then 3600 s, as 3840 is over the limit.
    nextTry = now + delay;
    delay = std::min(delay * 2, longestDelay);
}

void RetrySchedule::Succeeded() {
    armed = false;
    delay = firstDelay;
}

}  // namespace framework
