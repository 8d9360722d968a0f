/*
 * Passes volume changes from the audio control on to the engine's listener volume while the
 * component is enabled. Both volumes are subscribed to, and each handler ignores the kind that
 * audioType does not select.
 */
#include "framework/audio/ControlAudioListener.h"

#include "engine/core/SceneObject.h"
#include "engine/audio/AudioSystem.h"
#include "framework/audio/AudioControl.h"

namespace framework {

void ControlAudioListener::OnEnable() {
    AudioControl* control = AudioControl::instance.Get();
    if (!control) return;
    // The callbacks go through this Ref and check it on each call, so one that finds the component
    // gone does nothing.
    engine::Ref<ControlAudioListener> self(this);
    subscription.Subscribe(
        *control,
        [self](float volume) {
            if (ControlAudioListener* me = self.Get()) me->UpdateMusicVolume(volume);
        },
        [self](float volume) {
            if (ControlAudioListener* me = self.Get()) me->UpdateFxVolume(volume);
        });
    // The events report only later assignments, so the current volume is applied here.
    engine::AudioSystem::Current().SetListenerVolume(audioType == AudioType::Music ? control->MusicVolume()
                                                                                   : control->FxVolume());
}

void ControlAudioListener::OnDisable() {
    subscription.Unsubscribe();
}

void ControlAudioListener::UpdateMusicVolume(float volume) {
    if (audioType == AudioType::Music) engine::AudioSystem::Current().SetListenerVolume(volume);
}

void ControlAudioListener::UpdateFxVolume(float volume) {
    if (audioType == AudioType::SoundEffect) engine::AudioSystem::Current().SetListenerVolume(volume);
}

}  // namespace framework
