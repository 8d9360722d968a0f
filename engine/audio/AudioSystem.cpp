/*
 * Ties the audio system's lifetime to the running engine, which owns it, and supplies the volume
 * clamp and voice ids that the backends share. Existing and Shutdown do nothing without an engine.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"

#include <atomic>
#include <cmath>

namespace engine {

AudioSystem& AudioSystem::Current() { return Engine::Current().Audio(); }

AudioSystem* AudioSystem::Existing() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->AudioIfMade() : nullptr;
}

void AudioSystem::Install(std::unique_ptr<AudioSystem> system) { Engine::Current().SetAudio(std::move(system)); }

void AudioSystem::Shutdown() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetAudio(nullptr);
}

float AudioSystem::ClampVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return volume < 1 ? volume : 1;
}

VoiceId AudioSystem::NextVoiceId() {
    // The first id is 1, because 0 marks an empty VoiceId.
    static std::atomic<std::uint64_t> next{0};
    return VoiceId{next.fetch_add(1) + 1};
}

}  // namespace engine
