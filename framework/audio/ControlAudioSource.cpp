/*
 * Passes volume changes from the audio control on to the object's audio source while enabled.
 * Events and the initial values take the same two Update methods, which filter by audioType.
 */
#include "framework/audio/ControlAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/AudioControl.h"

namespace framework {

// Has to run before OnEnable, which already sets the volume through this reference.
void ControlAudioSource::OnCreate() { source = Object().GetComponent<engine::AudioSource>(); }

void ControlAudioSource::OnEnable() {
    AudioControl* control = AudioControl::instance.Get();
    if (!control) return;
    engine::Ref<ControlAudioSource> self(this);
    subscription.Subscribe(
        *control,
        [self](float volume) {
            if (ControlAudioSource* me = self.Get()) me->UpdateMusicVolume(volume);
        },
        [self](float volume) {
            if (ControlAudioSource* me = self.Get()) me->UpdateFxVolume(volume);
        });
    // Applies the current volumes, since the events bring only later ones; one of the two calls
    // returns without effect.
    UpdateMusicVolume(control->MusicVolume());
    UpdateFxVolume(control->FxVolume());
}

void ControlAudioSource::OnDisable() {
    subscription.Unsubscribe();
}

void ControlAudioSource::UpdateMusicVolume(float volume) {
    if (audioType != AudioType::Music) return;
    // An object without an audio source is left alone.
    if (engine::AudioSource* target = source.Get()) target->SetVolume(volume);
}

void ControlAudioSource::UpdateFxVolume(float volume) {
    if (audioType != AudioType::SoundEffect) return;
    if (engine::AudioSource* target = source.Get()) target->SetVolume(volume);
}

}  // namespace framework
