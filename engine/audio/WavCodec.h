// RIFF WAVE files of uncompressed PCM: writing a clip (the mixer loads clips this way, so that
// it converts them to the device's format) and reading one from bytes or a file. Reading checks
// every length against the bytes that remain and refuses anything else with a logged error.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavCodec {
public:
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // 8- or 16-bit PCM, mono or stereo (mixed down to mono). Null, with an error logged, otherwise.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name, ClipKind kind);
    static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, ClipKind kind);
};

}  // namespace engine
