/*
 * Adds each frame's game time to the sum that times responses.
 */
#include "game/kit/ResponseClock.h"

#include "engine/core/Engine.h"

namespace game {

void ResponseClock::OnFrame() {
    timer += GetEngine().Time().DeltaTime();
}

}  // namespace game
