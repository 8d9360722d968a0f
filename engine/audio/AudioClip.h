// A sound held in memory: 16-bit mono samples at a sample rate, with the kind of audio it is
// (music or a sound effect), so that the volume of its kind can be applied to it. Clips are
// immutable and shared; the app's music and effects are generated here as tones and melodies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ClipKind { SoundEffect = 0, Music = 1 };

struct Note {
    float frequency = 0;  // Hz; 0 is a rest
    float seconds = 0;
};

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string name, ClipKind kind, int sampleRate, std::vector<std::int16_t> samples);

    // A sine tone of this frequency and length; amplitude 0..1. The ends fade over a few
    // milliseconds so that starting and stopping do not click.
    static std::shared_ptr<const AudioClip> Tone(std::string name, ClipKind kind, float frequency, float seconds,
                                                 float amplitude = 0.5f);
    // Notes one after another, each a faded tone (or silence for a rest).
    static std::shared_ptr<const AudioClip> Melody(std::string name, ClipKind kind, const std::vector<Note>& notes,
                                                   float amplitude = 0.3f);

    const std::string& Name() const { return name; }
    ClipKind Kind() const { return kind; }
    int SampleRate() const { return sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    double Duration() const;

private:
    std::string name;
    ClipKind kind;
    int sampleRate;
    std::vector<std::int16_t> samples;
};

}  // namespace engine
