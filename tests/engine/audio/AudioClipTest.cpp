/*
 * Checks sound made in memory and its trip through the WAVE format. Tones and melodies are judged
 * by sample count and by the loudest sample in chosen stretches, which Peak measures. The codec
 * tests encode a clip and decode it back, then feed Decode hand-built files from Wave, both valid
 * and broken. A refused file gives a null clip and an error in the log, so those tests look at
 * both.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Gives the largest distance from zero in the samples from "from" up to but not including "to".
// The work is done in int because the magnitude of -32768 does not fit in 16 bits. The caller must
// keep "to" within the size, as nothing here checks it.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(AudioClipTest, ToneHasItsLengthAndLevelAndFadesInAndOut) {
    auto clip = AudioClip::Tone("beep", ClipKind::SoundEffect, 440, 0.5f, 0.5f);
    EXPECT_EQ(clip->Kind(), ClipKind::SoundEffect);
    // 0.5 s at 44100 samples a second.
    EXPECT_EQ(clip->Samples().size(), 22050u);
    EXPECT_DOUBLE_EQ(clip->Duration(), 0.5);
    const auto& s = clip->Samples();
    // Half of full scale is about 16384. The window leaves out both ends, where the fades lower
    // the level.
    EXPECT_NEAR(Peak(s, 1000, 21000), 16384, 10);
    EXPECT_LE(std::abs(s.front()), 1);
    EXPECT_LE(std::abs(s.back()), 200);
    // Twenty samples are about 0.45 ms. A 440 Hz tone at this level would already reach about
    // 15500 by then without the fade, so 2000 tells the two apart.
    EXPECT_LT(Peak(s, 0, 20), 2000) << "the first milliseconds are faded";
}

// A note of 0 Hz is a rest. At 44100 samples a second the first note fills samples 0 to 11025, the
// rest runs to 22050 and the last note to 44100. The rest must be exactly zero, so no sound may
// spill over from the notes around it.
TEST(AudioClipTest, MelodyPlaysNotesInOrderWithRestsSilent) {
    auto clip = AudioClip::Melody("tune", ClipKind::Music, {{262, 0.25f}, {0, 0.25f}, {392, 0.5f}});
    EXPECT_EQ(clip->Kind(), ClipKind::Music);
    EXPECT_DOUBLE_EQ(clip->Duration(), 1.0);
    const auto& s = clip->Samples();
    EXPECT_GT(Peak(s, 1000, 10000), 9000);
    EXPECT_EQ(Peak(s, 11025, 22050), 0);
    EXPECT_GT(Peak(s, 23000, 43000), 9000);
}

// A negative or NaN length gives no samples at all. A NaN pitch keeps the length but is silent,
// and a level of 5 still peaks near the 16-bit limit of 32767. Reading up to 4410 relies on 0.1 s
// giving that many samples.
TEST(AudioClipTest, BadToneArgumentsGiveAnEmptyOrQuietClipNotACrash) {
    EXPECT_EQ(AudioClip::Tone("t", ClipKind::SoundEffect, 440, -1)->Samples().size(), 0u);
    EXPECT_EQ(AudioClip::Tone("t", ClipKind::SoundEffect, 440, NAN)->Samples().size(), 0u);
    EXPECT_EQ(Peak(AudioClip::Tone("t", ClipKind::SoundEffect, NAN, 0.1f)->Samples(), 0, 4410), 0);
    EXPECT_GT(Peak(AudioClip::Tone("t", ClipKind::SoundEffect, 440, 0.1f, 5.0f)->Samples(), 0, 4410), 32700);
}

TEST(WavCodecTest, EncodedClipDecodesToTheSameSamples) {
    auto clip = AudioClip::Melody("tune", ClipKind::Music, {{330, 0.1f}, {0, 0.05f}, {494, 0.1f}});
    std::vector<std::uint8_t> wave = WavCodec::Encode(*clip);
    // A 44-byte header, then two bytes for each mono sample.
    ASSERT_EQ(wave.size(), 44 + clip->Samples().size() * 2);
    EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
    auto back = WavCodec::Decode(wave, "tune", ClipKind::Music);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SampleRate(), 44100);
    // The samples are stored uncompressed at 16 bits, so they must come back exactly equal, not
    // just close.
    EXPECT_EQ(back->Samples(), clip->Samples());
}

// A WAVE image with one format chunk (PCM code, channels, rate, bits) and a data chunk.
std::vector<std::uint8_t> Wave(std::uint16_t code, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                               std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    // Writes the low n bytes of v, lowest first, as WAVE files store numbers: put(16, 4) gives 16,
    // 0, 0, 0.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put(36 + static_cast<std::uint32_t>(data.size()), 4);
    tag("WAVE");
    tag("LIST");  // an unknown chunk to skip
    put(3, 4);
    // The chunk says 3 bytes, but the next one starts at an even offset. A reader that skipped
    // only 3 would take the padding zero as the first letter of "fmt ".
    out.insert(out.end(), {1, 2, 3, 0});  // odd length, padded
    tag("fmt ");
    put(16, 4);
    put(code, 2);
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame below: 22050 Hz stereo at 16 bits gives 88200 and 4.
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Each stereo frame becomes the average of its two samples: 1000 and 3000 give 2000, -2000 and 0
// give -1000. Eight-bit samples are unsigned with silence at 128, so 128 is taken off before
// scaling by 256: 255 becomes 32512 and 0 becomes -32768.
TEST(WavCodecTest, StereoIsMixedDownAndEightBitIsWidened) {
    // Two stereo frames: (1000, 3000) and (-2000, 0).
    auto stereo = WavCodec::Decode(Wave(1, 2, 22050, 16, {0xe8, 0x03, 0xb8, 0x0b, 0x30, 0xf8, 0x00, 0x00}), "s",
                                   ClipKind::SoundEffect);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->SampleRate(), 22050);
    EXPECT_EQ(stereo->Samples(), (std::vector<std::int16_t>{2000, -1000}));
    auto narrow = WavCodec::Decode(Wave(1, 1, 8000, 8, {128, 255, 0}), "n", ClipKind::SoundEffect);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->Samples(), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
}

// The error field holds just a part of the logged message that the case must produce.
struct BadWave {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

TEST(WavCodecTest, MalformedFilesAreRefusedWithAnError) {
    std::vector<std::uint8_t> truncated = Wave(1, 1, 44100, 16, {1, 2, 3, 4});
    // The data chunk still claims 4 bytes while only 2 are left.
    truncated.resize(truncated.size() - 2);
    std::vector<std::uint8_t> dataFirst = Wave(1, 1, 44100, 16, {1, 2});
    // The first 12 bytes are the RIFF tag, the size and the WAVE tag, with no chunk after them.
    std::vector<std::uint8_t> onlyHeader(dataFirst.begin(), dataFirst.begin() + 12);
    std::vector<std::uint8_t> hugeChunk = onlyHeader;
    // The largest 32-bit length. Added to an offset in 32 bits it would wrap round to a small
    // number and seem to fit in the file.
    hugeChunk.insert(hugeChunk.end(), {'d', 'a', 't', 'a', 0xff, 0xff, 0xff, 0xff});
    std::vector<BadWave> cases = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"},
        {"truncated data", truncated, "longer than the file"},
        {"huge chunk", hugeChunk, "longer than the file"},
        {"no chunks", onlyHeader, "no sound data"},
        {"data before format", [] {
             // Built by hand because Wave puts the format first in its output.
             std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E'};
             b.insert(b.end(), {'d', 'a', 't', 'a', 2, 0, 0, 0, 0, 0});
             return b;
         }(), "data comes before the format"},
        {"float samples", Wave(3, 1, 44100, 32, {0, 0, 0, 0}), "only uncompressed PCM"},
        {"24-bit", Wave(1, 1, 44100, 24, {0, 0, 0}), "8- and 16-bit"},
        {"no channels", Wave(1, 0, 44100, 16, {}), "mono and stereo"},
        {"six channels", Wave(1, 6, 44100, 16, {}), "mono and stereo"},
        {"zero rate", Wave(1, 1, 0, 16, {0, 0}), "sample rate"},
    };
    for (const BadWave& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an error logged by an earlier one cannot satisfy this
        // check.
        LogCapture logs;
        EXPECT_EQ(WavCodec::Decode(c.bytes, c.name, ClipKind::SoundEffect), nullptr);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.error)) << logs.Joined();
    }
}

TEST(WavCodecTest, LoadsAFileAndReportsAMissingOne) {
    support::TempDir dir;
    std::string path = (dir.Path() / "click.wav").string();
    auto clip = AudioClip::Tone("click", ClipKind::SoundEffect, 880, 0.05f);
    std::vector<std::uint8_t> wave = WavCodec::Encode(*clip);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), wave.size());
    auto loaded = WavCodec::LoadFile(path, ClipKind::SoundEffect);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Samples(), clip->Samples());

    // Capture starts after the good load, so the error it finds comes from the missing file.
    LogCapture logs;
    EXPECT_EQ(WavCodec::LoadFile((dir.Path() / "missing.wav").string(), ClipKind::Music), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot be opened"));
}

}  // namespace
