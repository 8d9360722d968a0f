/*
 * Simulates playback with a clock: each voice stores its start time, and whether it still plays is
 * worked out on demand from its clip's duration. Queries change nothing, so finished voices stay
 * in the map until the next PlayAs clears them out.
 */
#include "engine/audio/SilentAudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
double Now() {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine the time is always 0.
    return engine ? engine->Time().RealtimeExact() : 0.0;
}
}  // namespace

VoiceId SilentAudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        Log::Warning("Cannot play a sound: no clip was given.");
        return {};
    }
    VoiceId id = NextVoiceId();
    PlayAs(id, std::move(clip), volume, loop);
    return id;
}

void SilentAudioSystem::PlayAs(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // Also releases the finished voices' hold on their clips. The clip passed in must not be null,
    // since StillPlaying dereferences it.
    ForgetFinished();
    voices[id.value] = Voice{std::move(clip), ClampVolume(volume), loop, Now()};
}

bool SilentAudioSystem::StillPlaying(const Voice& voice) const {
    // A 2-second clip started at 10.0 plays until just before 12.0. A looping voice plays until
    // stopped, unless its clip is empty.
    return voice.loop ? voice.clip->Duration() > 0 : Now() - voice.startedAt < voice.clip->Duration();
}

bool SilentAudioSystem::IsPlaying(VoiceId voice) const {
    auto found = voices.find(voice.value);
    return found != voices.end() && StillPlaying(found->second);
}

void SilentAudioSystem::SetVolume(VoiceId voice, float volume) {
    if (auto found = voices.find(voice.value); found != voices.end()) found->second.volume = ClampVolume(volume);
}

float SilentAudioSystem::Volume(VoiceId voice) const {
    auto found = voices.find(voice.value);
    return found != voices.end() ? found->second.volume : 0.0f;
}

std::size_t SilentAudioSystem::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(voices.begin(), voices.end(), [&](const auto& entry) { return StillPlaying(entry.second); }));
}

void SilentAudioSystem::ForgetFinished() {
    std::erase_if(voices, [&](const auto& entry) { return !StillPlaying(entry.second); });
}

}  // namespace engine
