/*
 * Steps the object's tweens each frame by both game and real time.
 */
#include "engine/ui/TweenPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

TweenPlayer& TweenPlayer::On(SceneObject& object) {
    if (auto* existing = object.GetComponent<TweenPlayer>()) return *existing;
    return object.AddComponent<TweenPlayer>();
}

void TweenPlayer::OnFrame() {
    const Clock& clock = GetEngine().Time();
    tweens.Step(clock.DeltaTime(), clock.UnscaledDeltaTime());
    // Asked after the step, so tweens that have just finished request no further frame.
    if (tweens.Moves(clock.TimeScale())) GetEngine().Demand().NextFrame();
}

}  // namespace engine
