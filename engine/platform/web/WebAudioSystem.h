// Sound through the page's Web Audio: each voice is a buffer source with its own gain, the gain
// being the voice's volume times the listener's. The book of volumes and play state is the silent
// system's, so a voice ends when its clip has run out, as on the desktop. Browsers start sound only
// after the first tap or key; until then voices play silently.
#pragma once

#include "engine/audio/SilentAudioSystem.h"

namespace engine {

class WebAudioSystem final : public AudioSystem {
public:
    ~WebAudioSystem() override { StopAll(); }
    std::string_view BackendName() const override { return "Web Audio"; }
    bool IsSilent() const override { return false; }
    float ListenerVolume() const override { return book.ListenerVolume(); }
    void SetListenerVolume(float volume) override;
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override { return book.IsPlaying(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override { return book.Volume(voice); }
    std::size_t PlayingCount() const override { return book.PlayingCount(); }

private:
    SilentAudioSystem book;
    std::vector<VoiceId> started;
};

}  // namespace engine
