/*
 * Moves both timelines on by one frame; a negative length counts as zero.
 */
#include "engine/core/Clock.h"

namespace engine {

void Clock::Advance(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    realTime += realSeconds;
    gameTime += deltaTime;
    ++frameCount;
}

}  // namespace engine
