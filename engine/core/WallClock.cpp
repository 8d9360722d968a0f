/*
 * Supplies the steady clock's time in seconds through one shared object, built on the first call
 * to Steady.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace engine {

namespace {
class SteadyWallClock : public WallClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};
}  // namespace

const WallClock& WallClock::Steady() {
    static const SteadyWallClock clock;
    return clock;
}

}  // namespace engine
