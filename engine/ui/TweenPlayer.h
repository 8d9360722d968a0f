// Runs tweens on an object, one step per frame after the object's other every-frame steps have
// seen the frame's time.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Tween.h"

namespace engine {

class TweenPlayer : public Component {
public:
    void Play(Tween tween) { tweens.Add(std::move(tween)); }
    void StopAll() { tweens.Clear(); }
    bool IsPlaying() const { return !tweens.Empty(); }

    // The object's player, added when it has none.
    static TweenPlayer& On(SceneObject& object);

protected:
    void OnFrame() override;

private:
    TweenSet tweens;
};

}  // namespace engine
