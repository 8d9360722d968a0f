/*
 * Keeps the earliest wake time asked for, until Clear drops the whole demand.
 */
#include "engine/core/FrameDemand.h"

#include <algorithm>

namespace engine {

void FrameDemand::WakeAt(double realtime) { wakeAt = wakeAt ? std::min(*wakeAt, realtime) : realtime; }

void FrameDemand::Clear() {
    nextFrame = false;
    wakeAt.reset();
}

}  // namespace engine
