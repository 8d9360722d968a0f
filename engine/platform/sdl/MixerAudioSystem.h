// The audio system over SDL2_mixer. The device opens on the first sound, not at start-up, so an
// app that never plays sound never opens it. If it cannot open (no device, no driver), a warning
// is logged once and the system carries on silently with the same volumes and play state. All
// clips play on mixer channels; a channel's volume is the voice's volume times the listener's.
#pragma once

#include "engine/audio/SilentAudioSystem.h"

#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioSystem final : public AudioSystem {
public:
    MixerAudioSystem() = default;
    ~MixerAudioSystem() override;
    MixerAudioSystem(const MixerAudioSystem&) = delete;
    MixerAudioSystem& operator=(const MixerAudioSystem&) = delete;

    std::string_view BackendName() const override { return "SDL2_mixer"; }
    bool IsSilent() const override { return state != State::Open; }

    float ListenerVolume() const override { return book.ListenerVolume(); }
    void SetListenerVolume(float volume) override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override { return book.Volume(voice); }
    std::size_t PlayingCount() const override;

    // Opens the device now if it is not open yet; false when it cannot be (the system is silent).
    bool OpenDevice();
    // The mixer's volume of the voice's channel, 0..128, or -1 when it has no channel.
    int ChannelVolume(VoiceId voice) const;

private:
    enum class State { Unopened, Open, Failed };

    State state = State::Unopened;
    SilentAudioSystem book;  // volumes, loop flags and, while there is no device, play state
    std::unordered_map<std::uint64_t, int> channelOf;
    std::vector<std::uint64_t> voiceOnChannel;  // the voice that last started on each channel
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk*>> chunks;

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int StartOnChannel(Mix_Chunk* chunk, bool loop);
    void ApplyVolume(VoiceId voice, int channel) const;
    bool OwnsChannel(VoiceId voice, int channel) const;
    void CloseDevice();
};

}  // namespace engine
