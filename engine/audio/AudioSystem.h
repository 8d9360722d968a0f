// The audio output of the app: voices (a clip playing at a volume, once or looping) and the
// listener's volume, the master volume of everything heard. Implemented over SDL2_mixer, and by a
// silent system that keeps the same volumes and play state without a device (headless runs,
// tests, a machine without sound). Current() is the system of the running engine.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Engine;

// Names one voice. Ids are never reused within a run, even across audio systems, so an old id
// can never be taken for a newer voice.
struct VoiceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    virtual std::string_view BackendName() const = 0;
    // True when nothing reaches a sound device.
    virtual bool IsSilent() const = 0;

    // 0..1; multiplies every voice's volume. Values outside are clamped, and NaN counts as 0.
    virtual float ListenerVolume() const = 0;
    virtual void SetListenerVolume(float volume) = 0;

    // Starts the clip from its beginning. An empty clip gives an empty id (and logs a warning).
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // A voice plays until it is stopped or, unless it loops, until its clip has run out.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The volume a voice was given (0 for an unknown voice).
    virtual float Volume(VoiceId voice) const = 0;
    virtual std::size_t PlayingCount() const = 0;

    // The system of this engine, made on first use through its platform (SDL2_mixer on the
    // desktop, opening its device on the first sound), except for a headless engine, which gets
    // the silent system. Each engine has its own, so no volume or voice carries over from an
    // earlier engine (a test's).
    static AudioSystem& Of(Engine& engine);
    // The system of the running engine.
    static AudioSystem& Current();
    // The system of the running engine if one was made, without making one.
    static AudioSystem* Existing();
    // Puts this system in place for the running engine (tests choose a backend this way); the
    // old one and its device are freed first.
    static void Install(std::unique_ptr<AudioSystem> system);
    // Frees the current system and its device.
    static void Shutdown();

    static float ClampVolume(float volume);
    static VoiceId NextVoiceId();
};

}  // namespace engine
