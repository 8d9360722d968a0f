/*
 * Drives a single voice of the audio system on behalf of a scene object. Play replaces the held
 * voice with a new one; Stop, disabling and destruction all give it up. Only Play uses Current(),
 * which may create the audio system; the other methods use Existing(), so that tearing down a
 * source never brings one into being.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float value) {
    volume = AudioSystem::ClampVolume(value);
    // The volume is stored first, so with no voice it simply waits for the next Play.
    if (!voice) return;
    if (AudioSystem* system = AudioSystem::Existing()) system->SetVolume(voice, volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(fmt::format("Cannot play the audio source on \"{}\": it is disabled or its object is inactive.",
                                 Object().Name()));
        return;
    }
    if (!clip) {
        Log::Warning(fmt::format("Cannot play the audio source on \"{}\": it has no clip.", Object().Name()));
        return;
    }
    Stop();
    voice = AudioSystem::Current().Play(clip, volume, loop);
}

void AudioSource::Stop() {
    if (!voice) return;
    // A voice of an engine that has gone went with that engine's audio system.
    if (AudioSystem* system = AudioSystem::Existing()) system->Stop(voice);
    voice = {};
}

bool AudioSource::IsPlaying() const {
    if (!voice) return false;
    AudioSystem* system = AudioSystem::Existing();
    return system && system->IsPlaying(voice);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
