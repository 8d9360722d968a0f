// The SDL2_mixer system on SDL's "dummy" audio driver, which opens and consumes sound like a real
// device without hardware, and on a driver that does not exist, which must leave it silent.
#include "engine/platform/sdl/MixerAudioSystem.h"

#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace engine;
using engine::testing::TestEngine;

namespace {

// Plays generated tones through the mixer under a chosen SDL driver and checks volume, play state
// and silence by the mixer's own queries. Each test sets the driver name before it makes a mixer,
// so the name is in place whenever SDL looks for it. The guard is declared first and so outlives
// the mixer, putting the variable back last. The fixture's engine supplies the log and the clock
// that the silent case runs on.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedAudioDriver() {
        // An empty previous stands for a variable that was not set, so it is removed again.
        if (previous.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }

private:
    std::string previous;
};

class MixerAudioSystemTest : public ::testing::Test {
protected:
    // Steps last 0.02 s, which the silent test relies on to pass the end of the beep.
    TestEngine engine{{0.02f, 1, ""}};
    std::shared_ptr<const AudioClip> beep = AudioClip::Tone("beep", ClipKind::SoundEffect, 880, 0.05f);
    std::shared_ptr<const AudioClip> music = AudioClip::Tone("drone", ClipKind::Music, 220, 0.5f);
};

TEST_F(MixerAudioSystemTest, DeviceOpensOnTheFirstSoundAndChannelsCarryVoiceTimesListenerVolume) {
    ScopedAudioDriver driver("dummy");
    MixerAudioSystem mixer;
    mixer.SetListenerVolume(0.5f);
    EXPECT_TRUE(mixer.IsSilent()) << "nothing is opened before a sound plays";

    VoiceId voice = mixer.Play(music, 0.8f, true);
    ASSERT_FALSE(mixer.IsSilent()) << engine.Logs().Joined();
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.ChannelVolume(voice), 51);  // 0.8 * 0.5 * 128

    mixer.SetListenerVolume(1);
    // A new listener volume reaches a voice already playing: 0.8 * 1 * 128 is 102.4, cut to 102.
    EXPECT_EQ(mixer.ChannelVolume(voice), 102);
    mixer.SetVolume(voice, 0.25f);
    EXPECT_EQ(mixer.ChannelVolume(voice), 32);
    // Volume gives back the voice's own share, without the listener's.
    EXPECT_FLOAT_EQ(mixer.Volume(voice), 0.25f);
    mixer.SetListenerVolume(0);
    EXPECT_EQ(mixer.ChannelVolume(voice), 0);

    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // A stopped voice has no channel, which is told apart from a channel at volume 0.
    EXPECT_EQ(mixer.ChannelVolume(voice), -1);
}

TEST_F(MixerAudioSystemTest, ManyVoicesAtOnceAllPlayAndAnEndedOneReportsSo) {
    ScopedAudioDriver driver("dummy");
    MixerAudioSystem mixer;
    std::vector<VoiceId> voices;
    // More than the 8 channels SDL_mixer starts with; the voices loop, so none ends before the
    // count.
    for (int i = 0; i < 40; ++i) voices.push_back(mixer.Play(music, 1, true));
    ASSERT_FALSE(mixer.IsSilent());
    EXPECT_EQ(mixer.PlayingCount(), 40u) << "more channels are added when all are busy";
    mixer.StopAll();
    EXPECT_EQ(mixer.PlayingCount(), 0u);

    VoiceId once = mixer.Play(beep, 1, false);
    EXPECT_TRUE(mixer.IsPlaying(once));
    // The device plays in real time, so the test sleeps instead of stepping the engine. The
    // deadline turns a sound that never ends into a failure, not a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer.IsPlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer.IsPlaying(once)) << "a 50 ms sound that does not loop ends";
}

TEST_F(MixerAudioSystemTest, WithoutADeviceItStaysSilentAndKeepsVolumesAndPlayState) {
    ScopedAudioDriver driver("no-such-driver");
    MixerAudioSystem mixer;
    mixer.SetListenerVolume(0.3f);
    VoiceId tune = mixer.Play(music, 0.6f, true);
    VoiceId effect = mixer.Play(beep, 0.9f, false);
    EXPECT_TRUE(mixer.IsSilent());
    EXPECT_EQ(engine.Logs().Count("sound stays silent"), 1u) << "one warning, not one per sound";
    EXPECT_FLOAT_EQ(mixer.ListenerVolume(), 0.3f);
    EXPECT_FLOAT_EQ(mixer.Volume(tune), 0.6f);
    EXPECT_TRUE(mixer.IsPlaying(tune));
    EXPECT_TRUE(mixer.IsPlaying(effect));
    // The voice counts as playing, yet no channel carries it.
    EXPECT_EQ(mixer.ChannelVolume(tune), -1);

    // With no device, engine time decides when a clip ends; the looping tune goes on.
    engine.StepFrames(5);  // 0.1 s: past the 50 ms effect
    EXPECT_FALSE(mixer.IsPlaying(effect));
    EXPECT_TRUE(mixer.IsPlaying(tune));
    mixer.Stop(tune);
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

}  // namespace
