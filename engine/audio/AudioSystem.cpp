#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioSystem.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/Engine.h"

#include <atomic>
#include <cmath>

namespace engine {

namespace {

// The persistent-objects scene stands for the engine: its handle is unique to one engine, so a
// later engine (even at the same address) is never taken for the one a system was made for.
Ref<Scene> EngineMark() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Ref<Scene>(&engine->Scenes().PersistentScene()) : Ref<Scene>();
}

struct Installed {
    std::unique_ptr<AudioSystem> system;
    Ref<Scene> owner;
};

// Never freed: a source destroyed during static destruction may still ask for it.
Installed& Slot() {
    static auto* slot = new Installed();
    return *slot;
}

std::unique_ptr<AudioSystem> MakeDefault() {
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->Options().headless) return std::make_unique<SilentAudioSystem>();
    return std::make_unique<MixerAudioSystem>();
}

}  // namespace

AudioSystem& AudioSystem::Current() {
    if (AudioSystem* existing = Existing()) return *existing;
    Installed& slot = Slot();
    slot.system.reset();  // the previous engine's device closes before a new one may open
    slot.system = MakeDefault();
    slot.owner = EngineMark();
    return *slot.system;
}

AudioSystem* AudioSystem::Existing() {
    Installed& slot = Slot();
    if (!slot.system || !(slot.owner == EngineMark())) return nullptr;
    return slot.system.get();
}

void AudioSystem::Install(std::unique_ptr<AudioSystem> system) {
    Installed& slot = Slot();
    slot.system.reset();
    slot.system = std::move(system);
    slot.owner = EngineMark();
}

void AudioSystem::Shutdown() {
    Installed& slot = Slot();
    slot.system.reset();
    slot.owner.Reset();
}

float AudioSystem::ClampVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return volume < 1 ? volume : 1;
}

VoiceId AudioSystem::NextVoiceId() {
    static std::atomic<std::uint64_t> next{0};
    return VoiceId{next.fetch_add(1) + 1};
}

}  // namespace engine
