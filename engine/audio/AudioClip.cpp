/*
 * Turns sine waves into 16-bit mono samples and wraps them in clips that cannot change once made.
 * Tone renders one note and Melody appends several to one buffer, both through AppendTone, which
 * cleans up its numeric input and fades both ends of each note. Both then move the finished buffer
 * into a shared const clip at SAMPLE_RATE.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double FADE_SECONDS = 0.005;
constexpr double MAX_CLIP_SECONDS = 600;  // a bound on generated clips: ten minutes of samples

void AppendTone(std::vector<std::int16_t>& samples, int sampleRate, float frequency, float seconds, float amplitude) {
    double length = std::clamp(static_cast<double>(seconds), 0.0, MAX_CLIP_SECONDS);
    // std::clamp passes NaN through and turns infinity into the maximum, so both become an empty
    // tone here, before the conversion to an integer count.
    if (!std::isfinite(seconds)) length = 0;
    auto count = static_cast<std::size_t>(length * sampleRate);
    double level = std::clamp(std::isfinite(amplitude) ? amplitude : 0.0f, 0.0f, 1.0f) * 32767.0;
    // Written as a negated comparison so that NaN counts as a rest, along with zero and negative
    // frequencies.
    bool rest = !(frequency > 0) || !std::isfinite(frequency);
    auto fade = static_cast<std::size_t>(FADE_SECONDS * sampleRate);
    samples.reserve(samples.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        if (rest) {
            samples.push_back(0);
            continue;
        }
        double envelope = 1.0;
        // At 44100 Hz fade is 220 samples, so sample 110 plays at half level, and the first and
        // last samples are exactly 0. A tone shorter than both fades together peaks below its full
        // level.
        if (fade > 0) envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - 1 - i) / fade});
        double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        samples.push_back(static_cast<std::int16_t>(std::lround(level * envelope * std::sin(phase))));
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, ClipKind kind, int sampleRate, std::vector<std::int16_t> samples)
    : name(std::move(name)), kind(kind), sampleRate(sampleRate > 0 ? sampleRate : SAMPLE_RATE), samples(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, ClipKind kind, float frequency, float seconds,
                                                 float amplitude) {
    std::vector<std::int16_t> samples;
    AppendTone(samples, SAMPLE_RATE, frequency, seconds, amplitude);
    return std::make_shared<const AudioClip>(std::move(name), kind, SAMPLE_RATE, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Melody(std::string name, ClipKind kind, const std::vector<Note>& notes,
                                                   float amplitude) {
    std::vector<std::int16_t> samples;
    for (const Note& note : notes) {
        // Tested before each note, so the note that crosses the limit is still appended whole.
        if (samples.size() >= MAX_CLIP_SECONDS * SAMPLE_RATE) break;
        AppendTone(samples, SAMPLE_RATE, note.frequency, note.seconds, amplitude);
    }
    return std::make_shared<const AudioClip>(std::move(name), kind, SAMPLE_RATE, std::move(samples));
}

double AudioClip::Duration() const { return static_cast<double>(samples.size()) / sampleRate; }

}  // namespace engine
