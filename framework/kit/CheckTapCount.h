// Counts taps in a series: a series starts with a tap and ends 2 s later; the eighth tap of a
// series logs "Show Debug Panel". It only logs.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class CheckTapCount : public engine::Component {
public:
    static constexpr int DEBUG_COUNT = 8;
    static constexpr float SERIES_SECONDS = 2;

    bool hasCountStarted = false;
    int countNum = 0;

    void Count();

private:
    engine::FrameTask Countdown();
};

}  // namespace framework
