// The calm loop of the menu, made in code from the engine's melodies. It plays while its object
// is in the scene and the music switch is on, at the music volume; the experiment scenes have
// none, so trials are never accompanied by music.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MenuMusic : public engine::Component {
public:
    static std::shared_ptr<const engine::AudioClip> LoopClip();
    // Adds the music source (with its volume control) and this component to the object.
    static MenuMusic& AddTo(engine::SceneObject& object);

    engine::Ref<engine::AudioSource> source;

protected:
    void OnCreate() override;
    void OnFirstFrame() override { FollowSwitch(); }
    void OnFrame() override;

private:
    void FollowSwitch();
};

}  // namespace game
