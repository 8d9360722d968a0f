#include "framework/kit/OverlayClock.h"

#include "engine/core/Engine.h"

namespace framework {

bool OverlayClock::GamePaused() { return engine::Engine::Current().Time().TimeScale() == 0; }

float OverlayClock::DeltaTime() {
    const engine::Clock& clock = engine::Engine::Current().Time();
    return GamePaused() ? clock.UnscaledDeltaTime() : clock.DeltaTime();
}

engine::FrameTask OverlayClock::Wait(float seconds) {
    // Resumed after the frame's every-frame steps, so the frame that starts the wait counts from
    // the next one, as a game-time wait does.
    float waited = 0;
    while (waited < seconds) {
        co_await engine::NextFrame{};
        waited += DeltaTime();
    }
}

}  // namespace framework
