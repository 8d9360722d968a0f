// The audio system without a device: it keeps every voice's clip, volume and loop flag and the
// listener volume, and ends a voice that does not loop once its clip's length has passed in
// real time (the clock does not stop for a paused game, and neither does sound).
#pragma once

#include "engine/audio/AudioSystem.h"

#include <unordered_map>

namespace engine {

class SilentAudioSystem final : public AudioSystem {
public:
    std::string_view BackendName() const override { return "silent"; }
    bool IsSilent() const override { return true; }

    float ListenerVolume() const override { return listenerVolume; }
    void SetListenerVolume(float volume) override { listenerVolume = ClampVolume(volume); }

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    // Records a voice under an id chosen by the caller (the mixer keeps its play state here).
    void PlayAs(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId voice) override { voices.erase(voice.value); }
    void StopAll() override { voices.clear(); }
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override;
    std::size_t PlayingCount() const override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        double startedAt = 0;
    };

    float listenerVolume = 1;
    std::unordered_map<std::uint64_t, Voice> voices;

    bool StillPlaying(const Voice& voice) const;
    void ForgetFinished();
};

}  // namespace engine
