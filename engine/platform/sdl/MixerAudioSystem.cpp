/*
 * Plays voices on SDL_mixer channels while a second, silent system, book, records each voice's
 * volume and play state. Play writes to book first and then tries the device, so a voice has a
 * valid id even when nothing can be heard. With the device open, the mixer decides whether a voice
 * is still playing; otherwise book does. Two tables link voices and channels: channelOf gives the
 * channel a voice started on, and voiceOnChannel gives the latest voice on a channel. A voice
 * controls its channel only while both agree.
 */
#include "engine/platform/sdl/MixerAudioSystem.h"

#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {

namespace {
constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
// At 44100 samples a second one chunk lasts about 23 ms, which is roughly the delay it adds before
// a sound is heard.
constexpr int CHUNK_SAMPLES = 1024;
constexpr int FIRST_CHANNEL_COUNT = 16;
// Channels double from 16 through 32, 64 and 128 up to this number; beyond it a sound that finds
// no free channel is not played.
constexpr int MAX_CHANNEL_COUNT = 256;
}  // namespace

MixerAudioSystem::~MixerAudioSystem() { CloseDevice(); }

bool MixerAudioSystem::OpenDevice() {
    // A failed attempt is remembered and not repeated, so the warning appears once and later
    // sounds go straight to the silent path.
    if (state != State::Unopened) return state == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("No audio device ({}): sound stays silent.", SDL_GetError()));
        state = State::Failed;
        return false;
    }
    if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, CHUNK_SAMPLES) != 0) {
        Log::Warning(fmt::format("The audio device could not be opened ({}): sound stays silent.", Mix_GetError()));
        // Undoes the SDL_InitSubSystem above, since CloseDevice does nothing unless the state is
        // Open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state = State::Failed;
        return false;
    }
    Mix_AllocateChannels(FIRST_CHANNEL_COUNT);
    voiceOnChannel.assign(FIRST_CHANNEL_COUNT, 0);
    state = State::Open;
    return true;
}

// Channels are halted before their chunks are freed, and the chunks are freed while the mixer is
// still open.
void MixerAudioSystem::CloseDevice() {
    if (state != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : chunks) Mix_FreeChunk(entry.second);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state = State::Unopened;
}

// Converts a clip on its first use and keeps the chunk until the device closes. The cache is keyed
// by the clip's address, and the entry also holds a shared pointer to the clip, so that address
// cannot pass to another clip while the entry exists.
Mix_Chunk* MixerAudioSystem::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = chunks.find(clip.get()); found != chunks.end()) return found->second.second;
    // Loading through a WAVE image lets the mixer convert the clip to the device's format.
    std::vector<std::uint8_t> wave = WavCodec::Encode(*clip);
    // The final 1 makes the mixer free the SDL_RWops. The chunk has its own samples, so wave may
    // go out of scope afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
    if (!chunk) {
        Log::Warning(fmt::format("The sound \"{}\" could not be loaded ({}).", clip->Name(), Mix_GetError()));
        return nullptr;
    }
    chunks.emplace(clip.get(), std::make_pair(clip, chunk));
    return chunk;
}

int MixerAudioSystem::StartOnChannel(Mix_Chunk* chunk, bool loop) {
    // Channel -1 means the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    int count = static_cast<int>(voiceOnChannel.size());
    if (channel < 0 && count < MAX_CHANNEL_COUNT) {
        // Every channel is busy: add more rather than drop the sound.
        Mix_AllocateChannels(count * 2);
        voiceOnChannel.resize(count * 2, 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

VoiceId MixerAudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        Log::Warning("Cannot play a sound: no clip was given.");
        return {};
    }
    VoiceId id = NextVoiceId();
    book.PlayAs(id, clip, volume, loop);
    if (!OpenDevice()) return id;
    // Forgets voices that have ended, so channelOf does not grow with every sound played.
    std::erase_if(channelOf, [&](const auto& entry) { return !IsPlaying(VoiceId{entry.first}); });
    Mix_Chunk* chunk = ChunkFor(clip);
    int channel = chunk ? StartOnChannel(chunk, loop) : -1;
    if (channel < 0) {
        if (chunk) Log::Warning(fmt::format("The sound \"{}\" could not be started ({}).", clip->Name(), Mix_GetError()));
        // The id is still returned, but book no longer counts the voice as playing.
        book.Stop(id);
        return id;
    }
    channelOf[id.value] = channel;
    // Takes the channel from whichever voice had it before, which then fails OwnsChannel.
    voiceOnChannel[static_cast<std::size_t>(channel)] = id.value;
    // A channel keeps the volume of its previous voice, so it has to be set for each new one.
    ApplyVolume(id, channel);
    return id;
}

// A voice can end just after Play has swept channelOf, and its channel can go to the new sound. If
// voice 5 still maps to channel 3 but voice 9 now plays there, voiceOnChannel[3] is 9, so stopping
// voice 5 does not cut off voice 9.
bool MixerAudioSystem::OwnsChannel(VoiceId voice, int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < voiceOnChannel.size() &&
           voiceOnChannel[static_cast<std::size_t>(channel)] == voice.value;
}

void MixerAudioSystem::ApplyVolume(VoiceId voice, int channel) const {
    float gain = book.Volume(voice) * book.ListenerVolume();
    // A voice at 0.5 with the listener at 0.5 has a gain of 0.25, which gives 32 of the mixer's
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void MixerAudioSystem::Stop(VoiceId voice) {
    book.Stop(voice);
    auto found = channelOf.find(voice.value);
    if (found == channelOf.end()) return;
    if (state == State::Open && OwnsChannel(voice, found->second)) Mix_HaltChannel(found->second);
    channelOf.erase(found);
}

void MixerAudioSystem::StopAll() {
    book.StopAll();
    channelOf.clear();
    // Channel -1 stands for all channels.
    if (state == State::Open) Mix_HaltChannel(-1);
}

bool MixerAudioSystem::IsPlaying(VoiceId voice) const {
    if (state != State::Open) return book.IsPlaying(voice);
    auto found = channelOf.find(voice.value);
    // A channel that a later voice took means this voice has ended.
    return found != channelOf.end() && OwnsChannel(voice, found->second) && Mix_Playing(found->second) != 0;
}

// Counts by asking IsPlaying for each voice, because channelOf may still hold voices that have
// ended.
std::size_t MixerAudioSystem::PlayingCount() const {
    if (state != State::Open) return book.PlayingCount();
    std::size_t count = 0;
    for (const auto& [voice, channel] : channelOf) count += IsPlaying(VoiceId{voice}) ? 1 : 0;
    return count;
}

void MixerAudioSystem::SetVolume(VoiceId voice, float volume) {
    // book must be updated first, since ApplyVolume reads the volume from it. With no device, the
    // value is kept there.
    book.SetVolume(voice, volume);
    auto found = channelOf.find(voice.value);
    if (state == State::Open && found != channelOf.end() && OwnsChannel(voice, found->second))
        ApplyVolume(voice, found->second);
}

void MixerAudioSystem::SetListenerVolume(float volume) {
    book.SetListenerVolume(volume);
    if (state != State::Open) return;
    // Each channel holds the finished product of both volumes, so a new listener volume has to be
    // applied to every one in use.
    for (const auto& [voice, channel] : channelOf)
        if (OwnsChannel(VoiceId{voice}, channel)) ApplyVolume(VoiceId{voice}, channel);
}

int MixerAudioSystem::ChannelVolume(VoiceId voice) const {
    auto found = channelOf.find(voice.value);
    if (state != State::Open || found == channelOf.end() || !OwnsChannel(voice, found->second)) return -1;
    // A volume of -1 asks the mixer for the current value without changing it.
    return Mix_Volume(found->second, -1);
}

}  // namespace engine
