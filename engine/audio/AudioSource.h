// A component that plays a clip through the current audio system at its own volume (0..1),
// which the listener volume multiplies. The kind of its clip (music or a sound effect) tells the
// app's settings which volume applies to it. Stopping the object (disable, deactivate, destroy)
// stops its sound.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnEnable = false;

    ~AudioSource() override;

    float Volume() const { return volume; }
    // Clamped to 0..1 (NaN counts as 0); a sound that is playing changes at once.
    void SetVolume(float value);
    // The kind of the clip; a source without a clip counts as a sound effect.
    ClipKind Kind() const { return clip ? clip->Kind() : ClipKind::SoundEffect; }

    // Starts the clip from the beginning, stopping this source's earlier sound. Refused with a
    // warning on a source that is disabled or on an inactive object, or that has no clip.
    void Play();
    void Stop();
    bool IsPlaying() const;
    VoiceId Voice() const { return voice; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float volume = 1;
    VoiceId voice;
};

}  // namespace engine
