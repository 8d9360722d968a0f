/*
 * Counts taps from the first one until a single countdown resets the series; further taps do not
 * extend it.
 */
#include "framework/kit/CheckTapCount.h"

#include "engine/core/Log.h"

namespace framework {

void CheckTapCount::Count() {
    engine::Log::Info("Count");
    if (!hasCountStarted) {
        hasCountStarted = true;
        countNum = 1;
        StartTask(Countdown());
        return;
    }
    ++countNum;
    engine::Log::Info(std::to_string(countNum));
    // Tested for equality, so a ninth tap does not log the line again.
    if (countNum == DEBUG_COUNT) engine::Log::Info("Show Debug Panel");
}

engine::FrameTask CheckTapCount::Countdown() {
    co_await engine::Wait{SERIES_SECONDS};
    hasCountStarted = false;
    countNum = 0;
}

}  // namespace framework
