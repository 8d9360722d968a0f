#include "game/kit/ResponseClock.h"

#include "engine/core/Engine.h"

namespace game {

void ResponseClock::OnFrame() { timer += engine::Engine::Current().Time().DeltaTime(); }

}  // namespace game
