// A two-position switch for the music or the sound-effects switch of AudioControl ("Music",
// "Sound"): it shows the stored state each time it appears, and stores the new one when moved.
#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioType.h"

namespace engine {
class Slider;
}

namespace game::scenes {

class AudioSwitch : public engine::Component {
public:
    framework::AudioType audioType = framework::AudioType::Music;
    engine::Ref<engine::Slider> slider;

    void Store(bool on);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Show(bool on);
};

}  // namespace game::scenes
