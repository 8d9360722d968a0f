/*
 * Checks how a sound source on a scene object drives the audio system, using the silent backend
 * that an engine without a window gets. A source's Play gives it a voice, and the tests follow
 * that voice through the current system to see volume, restarts and stops take effect. The silent
 * system keeps time by engine frames, so stepping the engine is what makes a sound end. Each test
 * has its own engine through the fixture, and with it a fresh audio system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine::testing::TestEngine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // A frame lasts 0.02 s, which the frame counts in the tests below rely on.
    TestEngine engine{{0.02f, 1, ""}};
    std::shared_ptr<const AudioClip> beep = AudioClip::Tone("beep", ClipKind::SoundEffect, 880, 0.1f);
    std::shared_ptr<const AudioClip> music = AudioClip::Melody("tune", ClipKind::Music, {{262, 0.2f}, {330, 0.2f}});

    // The clip's name is read for the object before the pointer is moved into the source. Swapping
    // those lines would read through an empty pointer.
    AudioSource& AddSource(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        auto& source = engine.CreateObject(clip->Name()).AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }
};

TEST_F(AudioSourceTest, HeadlessEngineGetsTheSilentSystemAndEachEngineItsOwn) {
    AudioSystem& system = AudioSystem::Current();
    EXPECT_EQ(system.BackendName(), "silent");
    EXPECT_TRUE(system.IsSilent());
    EXPECT_EQ(&AudioSystem::Current(), &system);
    // Left lowered on purpose: the next test checks that this does not carry over.
    system.SetListenerVolume(0.25f);
}

TEST_F(AudioSourceTest, ANewEngineStartsWithFullListenerVolume) {
    // The previous test lowered the listener volume of its own engine's system.
    EXPECT_FLOAT_EQ(AudioSystem::Current().ListenerVolume(), 1.0f);
}

TEST_F(AudioSourceTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float given;
        float kept;
    };
    // NaN fails every comparison, so a plain clamp could let it through; here it has to become 0,
    // while infinity becomes 1.
    const Case cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {-0.1f, 0}, {1.5f, 1}, {NAN, 0}, {INFINITY, 1}};
    AudioSource& source = AddSource(beep, true);
    source.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        source.SetVolume(c.given);
        EXPECT_FLOAT_EQ(source.Volume(), c.kept);
        EXPECT_FLOAT_EQ(AudioSystem::Current().Volume(source.Voice()), c.kept) << "the playing sound follows";
        // The listener volume follows the same limits, so the table serves for both.
        AudioSystem::Current().SetListenerVolume(c.given);
        EXPECT_FLOAT_EQ(AudioSystem::Current().ListenerVolume(), c.kept);
    }
}

TEST_F(AudioSourceTest, SoundEndsAfterItsLengthInRealTimeAndLoopingMusicGoesOn) {
    AudioSource& effect = AddSource(beep);
    AudioSource& tune = AddSource(music, true);
    EXPECT_EQ(effect.Kind(), ClipKind::SoundEffect);
    EXPECT_EQ(tune.Kind(), ClipKind::Music);
    effect.Play();
    tune.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 2u);

    engine->Time().SetTimeScale(0);  // a paused game does not pause sound
    engine.StepFrames(4);             // 0.08 s of the 0.1 s beep
    EXPECT_TRUE(effect.IsPlaying());
    // Two more frames make 0.12 s, past the end of the beep.
    engine.StepFrames(2);
    EXPECT_FALSE(effect.IsPlaying());
    // A further second is well beyond the 0.4 s tune, so it is still playing only because it
    // loops.
    engine.StepFrames(50);
    EXPECT_TRUE(tune.IsPlaying());
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 1u);

    tune.Stop();
    EXPECT_FALSE(tune.IsPlaying());
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsWithOneVoice) {
    AudioSource& effect = AddSource(beep);
    effect.Play();
    VoiceId first = effect.Voice();
    // The first voice is now 0.08 s into its 0.1 s.
    engine.StepFrames(4);
    effect.Play();
    EXPECT_NE(effect.Voice(), first);
    EXPECT_FALSE(AudioSystem::Current().IsPlaying(first));
    // 0.16 s after the first Play but only 0.08 s after the second. Without a real restart the
    // beep would be over by now.
    engine.StepFrames(4);
    EXPECT_TRUE(effect.IsPlaying()) << "the restart runs its full length";
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 1u);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
    AudioSource& a = AddSource(music, true);
    AudioSource& b = AddSource(music, true);
    AudioSource& c = AddSource(music, true);
    a.Play();
    b.Play();
    c.Play();
    // The voice id is copied while the source exists, since c must not be touched once its object
    // has been destroyed.
    VoiceId cVoice = c.Voice();
    a.SetEnabled(false);
    b.Object().SetActive(false);
    Destroy(&c.Object());
    engine.Step();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_FALSE(AudioSystem::Current().IsPlaying(cVoice));
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 0u);
}

// A refused Play logs a warning and starts no voice. A source without a clip still answers Kind,
// with SoundEffect.
TEST_F(AudioSourceTest, PlayIsRefusedWithAWarningWhenInactiveOrWithoutAClip) {
    AudioSource& inactive = AddSource(beep);
    inactive.Object().SetActive(false);
    inactive.Play();
    EXPECT_FALSE(inactive.IsPlaying());
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "disabled or its object is inactive"));

    auto& empty = engine.CreateObject("empty").AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Kind(), ClipKind::SoundEffect);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "has no clip"));
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWhenTheObjectBecomesActive) {
    SceneObject& object = engine.CreateObject("music");
    // The object is inactive while the source is set up, so that clip, loop and playOnEnable are
    // all in place when activation triggers the sound.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = music;
    source.loop = true;
    source.playOnEnable = true;
    source.SetVolume(0.4f);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // A volume set before there is any voice is kept and given to the voice when it starts.
    EXPECT_FLOAT_EQ(AudioSystem::Current().Volume(source.Voice()), 0.4f);
}

TEST_F(AudioSourceTest, AnInstalledSystemIsUsedAndShutdownFreesIt) {
    // The system is handed over as a unique_ptr, so Install takes ownership and the pointer below
    // only borrows it. It is dangling after Shutdown and is not used again.
    AudioSystem::Install(std::make_unique<SilentAudioSystem>());
    AudioSystem* installed = AudioSystem::Existing();
    ASSERT_NE(installed, nullptr);
    AudioSource& source = AddSource(beep);
    source.Play();
    EXPECT_TRUE(installed->IsPlaying(source.Voice()));
    AudioSystem::Shutdown();
    // Existing reports that there is no system instead of making one, which is why the check uses
    // it rather than Current.
    EXPECT_EQ(AudioSystem::Existing(), nullptr);
    // The source still holds its old voice from the freed system and must answer without reaching
    // for it.
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
