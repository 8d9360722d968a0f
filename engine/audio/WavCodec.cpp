/*
 * Converts clips to and from WAV bytes. Encode writes a fixed 44-byte header and the 16-bit mono
 * samples; Decode walks the chunks of a file, remembers the format chunk, and builds the clip from
 * the first data chunk, mixed down to mono. LoadFile reads a whole file into memory and passes it
 * to Decode. Failures are logged through Fail and come back as a null clip.
 */
#include "engine/audio/WavCodec.h"

#include "engine/core/Log.h"
#include "engine/files/FileStreams.h"
#include "engine/files/FileSystem.h"

#include <iterator>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::size_t MAX_FILE_BYTES = 64u * 1024 * 1024;

// Low byte first, as WAV requires: 44100 (0xAC44) becomes 44 AC.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Reads little-endian fields from the front of a span; every read checks what remains.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    std::size_t Remaining() const { return bytes.size() - at; }
    // Size is at most 4, the width of the result. A read that does not fit consumes nothing. The
    // bytes 10 27 give 0x2710, which is 10000.
    std::optional<std::uint32_t> Read(int size) {
        if (Remaining() < static_cast<std::size_t>(size)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        at += size;
        return value;
    }
    // Moves on only when the tag matches, so a caller can try one tag after another at the same
    // place.
    bool Tag(const char* tag) {
        if (Remaining() < 4 || !std::equal(tag, tag + 4, bytes.begin() + at)) return false;
        at += 4;
        return true;
    }
    // The count must not exceed Remaining, because subspan does not check it; Decode compares a
    // chunk's size first.
    std::span<const std::uint8_t> Take(std::size_t count) {
        auto part = bytes.subspan(at, count);
        at += count;
        return part;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

std::shared_ptr<const AudioClip> Fail(const std::string& name, const char* why) {
    Log::Error(fmt::format("Cannot read the sound \"{}\": {}", name, why));
    return nullptr;
}

// Averages the channels of each frame: stereo samples 1000 and -400 give 300. An incomplete frame
// at the end is dropped. The format must have been validated, since frameBytes is a divisor.
std::vector<std::int16_t> ToMono(std::span<const std::uint8_t> data, const Format& format) {
    std::size_t bytesPerSample = format.bitsPerSample / 8;
    std::size_t frameBytes = bytesPerSample * format.channels;
    std::vector<std::int16_t> samples;
    samples.reserve(data.size() / frameBytes);
    for (std::size_t frame = 0; frame + frameBytes <= data.size(); frame += frameBytes) {
        int sum = 0;
        for (std::size_t c = 0; c < format.channels; ++c) {
            const std::uint8_t* p = data.data() + frame + c * bytesPerSample;
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
            // 32512. 16-bit samples are signed, and the cast restores the sign: FF FF is -1.
            sum += bytesPerSample == 1 ? (static_cast<int>(p[0]) - 128) * 256
                                       : static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
        }
        samples.push_back(static_cast<std::int16_t>(sum / static_cast<int>(format.channels)));
    }
    return samples;
}

}  // namespace

std::vector<std::uint8_t> WavCodec::Encode(const AudioClip& clip) {
    const auto& samples = clip.Samples();
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. 100 samples make 200 data bytes, so 236 here and 244 in
    // the whole file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, FORMAT_PCM);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(clip.SampleRate()));
    // Bytes per second: one channel of two bytes, so 88200 at 44100 Hz.
    Put32(out, static_cast<std::uint32_t>(clip.SampleRate()) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

std::shared_ptr<const AudioClip> WavCodec::Decode(std::span<const std::uint8_t> bytes, std::string name, ClipKind kind) {
    Reader reader(bytes);
    // The RIFF size is skipped without being compared; the chunk walk relies on the real length of
    // the bytes.
    if (!reader.Tag("RIFF") || !reader.Read(4) || !reader.Tag("WAVE")) return Fail(name, "not a RIFF WAVE file");
    std::optional<Format> format;
    // Eight bytes cover a chunk's tag and size, so the size read below always has a value to
    // dereference.
    while (reader.Remaining() >= 8) {
        bool isFormat = reader.Tag("fmt ");
        bool isData = !isFormat && reader.Tag("data");
        // Steps over an unknown tag; its size is then read and its body skipped like any other
        // chunk's.
        if (!isFormat && !isData) reader.Take(4);
        std::uint32_t size = *reader.Read(4);
        if (size > reader.Remaining()) return Fail(name, "a chunk is longer than the file");
        std::span<const std::uint8_t> body = reader.Take(size);
        if (size % 2 == 1 && reader.Remaining() > 0) reader.Take(1);  // chunks are padded to even lengths
        if (isFormat) {
            Reader fields(body);
            auto code = fields.Read(2), channels = fields.Read(2), rate = fields.Read(4);
            fields.Read(4);
            fields.Read(2);
            auto bits = fields.Read(2);
            // Checking the last field covers the earlier ones, because a body too short for any of
            // them also runs out before this one. With 11 bytes, 3 are left after the rate, the
            // block size takes 2, and the bits cannot be read.
            if (!bits) return Fail(name, "the format chunk is too short");
            if (*code != FORMAT_PCM) return Fail(name, "only uncompressed PCM is supported");
            if (*channels < 1 || *channels > 2) return Fail(name, "only mono and stereo are supported");
            if (*bits != 8 && *bits != 16) return Fail(name, "only 8- and 16-bit samples are supported");
            if (*rate < 1000 || *rate > 384000) return Fail(name, "the sample rate is out of range");
            format = Format{static_cast<std::uint16_t>(*channels), *rate, static_cast<std::uint16_t>(*bits)};
        } else if (isData) {
            if (!format) return Fail(name, "the data comes before the format");
            return std::make_shared<const AudioClip>(std::move(name), kind, static_cast<int>(format->sampleRate),
                                                     ToMono(body, *format));
        }
    }
    return Fail(name, "there is no sound data");
}

std::shared_ptr<const AudioClip> WavCodec::LoadFile(const std::string& path, ClipKind kind) {
    engine::InputFileStream file(path, std::ios::binary);
    if (!file) return Fail(path, "the file cannot be opened");
    std::vector<std::uint8_t> bytes;
    char buffer[65536];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // them, and the next pass gets 0 and ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + file.gcount());
        if (bytes.size() > MAX_FILE_BYTES) return Fail(path, "the file is too large for a sound");
    }
    return Decode(bytes, path, kind);
}

}  // namespace engine
