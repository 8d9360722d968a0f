// Sets the listener volume (the master volume of everything heard) from the volume of its kind,
// on enable and whenever the settings change that volume.
#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioType.h"
#include "framework/audio/VolumeSubscription.h"

namespace framework {

class ControlAudioListener : public engine::Component {
public:
    AudioType audioType = AudioType::Music;

    void UpdateMusicVolume(float volume);
    void UpdateFxVolume(float volume);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VolumeSubscription subscription;
};

}  // namespace framework
