/*
 * Plays voices through the page while the book keeps their volumes and play state under the same
 * ids. The started list names the voices handed to the page, so that a new listener volume and
 * StopAll can reach them.
 */
#include "engine/platform/web/WebAudioSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/web/WebImports.h"

#include <algorithm>

namespace engine {

void WebAudioSystem::SetListenerVolume(float volume) {
    // The book comes first because the loop reads the new listener volume back from it.
    book.SetListenerVolume(volume);
    for (VoiceId voice : started) mindlab_audio_volume(static_cast<int>(voice.value), book.Volume(voice) * ListenerVolume());
}

VoiceId WebAudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->Samples().empty()) {
        Log::Warning("Audio: an empty clip cannot be played.");
        return {};
    }
    VoiceId id = NextVoiceId();
    book.PlayAs(id, clip, volume, loop);
    // Voices whose clip has run out are dropped here, at each new play, so the list does not grow
    // with every sound.
    std::erase_if(started, [&](VoiceId voice) { return !book.IsPlaying(voice); });
    started.push_back(id);
    mindlab_audio_play(static_cast<int>(id.value), clip->Samples().data(), static_cast<int>(clip->Samples().size()),
                       clip->SampleRate(), ClampVolume(volume) * ListenerVolume(), loop);
    return id;
}

void WebAudioSystem::Stop(VoiceId voice) {
    book.Stop(voice);
    std::erase(started, voice);
    mindlab_audio_stop(static_cast<int>(voice.value));
}

void WebAudioSystem::StopAll() {
    for (VoiceId voice : started) mindlab_audio_stop(static_cast<int>(voice.value));
    started.clear();
    book.StopAll();
}

void WebAudioSystem::SetVolume(VoiceId voice, float volume) {
    book.SetVolume(voice, volume);
    mindlab_audio_volume(static_cast<int>(voice.value), book.Volume(voice) * ListenerVolume());
}

}  // namespace engine
