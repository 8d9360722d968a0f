/*
 * Keeps one audio system per engine, in a slot among the engine's parts, and makes it when Of
 * first finds the slot empty. Install and Shutdown replace or empty that same slot, so a call to
 * Of after Shutdown makes a new system.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <atomic>
#include <cmath>

namespace engine {

namespace {
// The engine's sound output, made on first use.
struct AudioOutput {
    std::unique_ptr<AudioSystem> system;
};

std::unique_ptr<AudioSystem>& OutputOf(Engine& engine) {
    return engine.Parts().Get<AudioOutput>().system;
}
}  // namespace

AudioSystem& AudioSystem::Of(Engine& engine) {
    std::unique_ptr<AudioSystem>& output = OutputOf(engine);
    if (!output) {
        if (engine.Options().headless)
            output = std::make_unique<SilentAudioSystem>();
        else
            output = Platform::Of(engine).MakeAudio();
    }
    return *output;
}

AudioSystem& AudioSystem::Current() {
    return Of(Engine::Current());
}

// For callers that should not open a sound output just to ask about one: the slot is read as it is
// and may hold null.
AudioSystem* AudioSystem::Existing() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? OutputOf(*engine).get() : nullptr;
}

void AudioSystem::Install(std::unique_ptr<AudioSystem> system) {
    std::unique_ptr<AudioSystem>& output = OutputOf(Engine::Current());
    output.reset();  // the old device closes before a new one may open
    output = std::move(system);
}

void AudioSystem::Shutdown() {
    if (Engine* engine = Engine::CurrentOrNull()) OutputOf(*engine).reset();
}

float AudioSystem::ClampVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return volume < 1 ? volume : 1;
}

VoiceId AudioSystem::NextVoiceId() {
    // Shared by all engines in the process. The first id is 1, since 0 means no voice.
    static std::atomic<std::uint64_t> next{0};
    return VoiceId{next.fetch_add(1) + 1};
}

}  // namespace engine
