// Makes an object's audio source follow the volume of its kind: music sources the music volume,
// effects sources the effects volume, as the settings change it. Without an AudioControl the
// source keeps the volume it was given.
#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioType.h"
#include "framework/audio/VolumeSubscription.h"

namespace engine {
class AudioSource;
}

namespace framework {

class ControlAudioSource : public engine::Component {
public:
    AudioType audioType = AudioType::SoundEffect;
    engine::Ref<engine::AudioSource> source;

    void UpdateMusicVolume(float volume);
    void UpdateFxVolume(float volume);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    VolumeSubscription subscription;
};

}  // namespace framework
