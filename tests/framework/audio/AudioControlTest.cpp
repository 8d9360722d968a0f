// The audio settings: the stored volumes and switches with their defaults, the range-checked
// volume setters, the change flags, and the sources and listener that follow the volume of their
// kind.
#include "framework/audio/AudioControl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "framework/audio/ControlAudioListener.h"
#include "framework/audio/ControlAudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using framework::AudioControl;
using framework::AudioType;

// Gives each test a fresh engine with one AudioControl in it. The tests change the control and
// then read the store, the flags or the sources.
class AudioSettings : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    // Initialised from test, and members are initialised in the order they are declared, so test
    // has to stay above it.
    AudioControl* control = &test.CreateObject("audioControl").AddComponent<AudioControl>();

    engine::PreferenceStore& Prefs() { return test->Prefs(); }

    // Makes an object with a playable source and the component that steers its volume, and returns
    // the source so that a test can read the volume it was given.
    engine::AudioSource& Source(const std::string& name, AudioType type) {
        engine::SceneObject& object = test.CreateObject(name);
        // Spans both AddComponent calls and the audioType assignment, so the kind is set before
        // the scope closes.
        engine::ConstructionScope scope(test->Lifecycles());
        auto& source = object.AddComponent<engine::AudioSource>();
        source.clip = engine::AudioClip::Tone(name, engine::ClipKind::SoundEffect, 440, 0.1f);
        object.AddComponent<framework::ControlAudioSource>().audioType = type;
        return source;
    }
};

TEST_F(AudioSettings, StoredValuesSwitchesAndRangeChecksBehaveAsTheTableSays) {
    // One row of the table: act changes the control, holds judges the result, and what names the
    // row when it fails.
    struct Case {
        const char* what;
        std::function<void(AudioControl&)> act;
        std::function<bool(AudioControl&, engine::PreferenceStore&)> holds;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"an empty store reads both volumes as 1 and stores nothing", [](AudioControl&) {},
         [](AudioControl&, engine::PreferenceStore& p) {
             // Asking for HasKey after both reads shows that the default of 1 is only returned and
             // not written to the store.
             return AudioControl::GetMusicVolume() == 1 && AudioControl::GetSoundVolume() == 1 &&
                    !p.HasKey("MusicVolume") && !p.HasKey("SoundVolume");
         }},
        {"an empty store reads both switches as on", [](AudioControl&) {},
         [](AudioControl& c, engine::PreferenceStore&) { return c.GetIsMusicOn() && c.GetIsSoundOn(); }},
        {"music switched to 0 reads off", [](AudioControl& c) { c.SetMusic(0); },
         [](AudioControl& c, engine::PreferenceStore& p) { return !c.GetIsMusicOn() && p.GetInt("Music", -1) == 0; }},
        {"music switched to 2 counts as on", [](AudioControl& c) { c.SetMusic(2); },
         [](AudioControl& c, engine::PreferenceStore&) { return c.GetIsMusicOn(); }},
        {"a stored sound switch wins over the cached one",
         [](AudioControl& c) {
             // The cached switch says on and the store says 0. The query must answer off and also
             // correct the cache; holds calls the query first, so isSoundOn is read after that
             // correction.
             c.isSoundOn = true;
             engine::Engine::Current().Prefs().SetInt("Sound", 0);
         },
         [](AudioControl& c, engine::PreferenceStore&) { return !c.GetIsSoundOn() && !c.isSoundOn; }},
        {"a volume of 1.0 is stored", [](AudioControl& c) { EXPECT_TRUE(c.SetSoundVolume(1.0f)); },
         [](AudioControl& c, engine::PreferenceStore& p) { return p.GetFloat("SoundVolume") == 1.0f && c.soundChange; }},
        {"a volume of 0 is stored", [](AudioControl& c) { EXPECT_TRUE(c.SetMusicVolume(0)); },
         [](AudioControl& c, engine::PreferenceStore& p) {
             // The fallback of 5 tells a stored 0 from a missing key, which would read as 5.
             return p.HasKey("MusicVolume") && p.GetFloat("MusicVolume", 5) == 0 && c.musicChange;
         }},
        {"1.01 is refused: nothing stored, no change flagged",
         [](AudioControl& c) { EXPECT_FALSE(c.SetSoundVolume(1.01f)); },
         [](AudioControl& c, engine::PreferenceStore& p) { return !p.HasKey("SoundVolume") && !c.soundChange; }},
        {"-0.01 is refused", [](AudioControl& c) { EXPECT_FALSE(c.SetMusicVolume(-0.01f)); },
         [](AudioControl& c, engine::PreferenceStore& p) { return !p.HasKey("MusicVolume") && !c.musicChange; }},
        {"not a number is refused", [nan](AudioControl& c) { EXPECT_FALSE(c.SetMusicVolume(nan)); },
         [](AudioControl&, engine::PreferenceStore& p) { return !p.HasKey("MusicVolume"); }},
        {"a refused volume leaves the stored one",
         [](AudioControl& c) {
             // Storing 0.4 raises the change flag and the check clears it again. A flag that is up
             // at the end could then come only from the refused 2.
             c.SetSoundVolume(0.4f);
             c.CheckSoundSettingChange();
             c.SetSoundVolume(2);
         },
         [](AudioControl& c, engine::PreferenceStore& p) {
             // Exact comparison works because the same float literal was stored.
             return p.GetFloat("SoundVolume") == 0.4f && !c.soundChange;
         }},
        {"the setters store without assigning the volumes in memory",
         [](AudioControl& c) {
             // The volumes in memory are still 0 because nothing in this table calls the Assign
             // methods. The rows share one control and the loop does not reset these two, so a row
             // that assigned a volume would break this one.
             c.SetMusicVolume(0.3f);
             c.SetSoundVolume(0.3f);
         },
         [](AudioControl& c, engine::PreferenceStore&) { return c.MusicVolume() == 0 && c.FxVolume() == 0; }},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty store, lowered flags and both switches on; otherwise keys
        // left by earlier rows would spoil the HasKey checks.
        Prefs().DeleteAll();
        control->soundChange = control->musicChange = false;
        control->isMusicOn = control->isSoundOn = true;
        c.act(*control);
        EXPECT_TRUE(c.holds(*control, Prefs())) << c.what;
    }
    // Logged by the row that tries to set the sound volume to 2.
    EXPECT_TRUE(test.Logs().Contains("Sound volume 2 refused: a volume must be from 0 to 1. Nothing was stored."));
}

// The two flags are cleared differently: reading the sound flag lowers it, so just the first
// reader sees a change, while the music flag stays up for every query until the frame has been
// stepped.
TEST_F(AudioSettings, TheSoundFlagClearsAtTheFirstQueryAndTheMusicFlagAtTheEndOfItsFrame) {
    control->SetSound(1);
    EXPECT_TRUE(control->CheckSoundSettingChange());
    EXPECT_FALSE(control->CheckSoundSettingChange());

    control->SetMusic(1);
    EXPECT_TRUE(control->CheckMusicSettingChange());
    EXPECT_TRUE(control->CheckMusicSettingChange());
    test.Step();
    EXPECT_FALSE(control->CheckMusicSettingChange());
}

TEST_F(AudioSettings, EachSourceFollowsOnlyTheVolumeOfItsKind) {
    engine::AudioSource& music = Source("music", AudioType::Music);
    engine::AudioSource& effect = Source("effect", AudioType::SoundEffect);
    // Enabled before the settings assigned anything: both apply the 0 that the control holds.
    EXPECT_EQ(music.Volume(), 0);
    // A control that has not been assigned a volume holds 0, not the 1 that an empty store reads
    // as.
    EXPECT_EQ(effect.Volume(), 0);
    control->AssignMusicVolume(0.25f);
    control->AssignFxVolume(0.75f);
    // Two different values, so a source that followed the wrong kind would show 0.75 here.
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(effect.Volume(), 0.75f);
    control->AssignFxVolume(0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f) << "a music source ignores the effects volume";
    control->AssignMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(effect.Volume(), 0.5f) << "an effects source ignores the music volume";

    // One enabled later applies the current values at once; a disabled one stops following.
    engine::AudioSource& late = Source("late", AudioType::Music);
    // It missed the assignment of 0.1, so it must have taken the value from the control when it
    // was enabled.
    EXPECT_FLOAT_EQ(late.Volume(), 0.1f);
    late.Object().SetActive(false);
    control->AssignMusicVolume(0.9f);
    // Still the 0.1 from before it was disabled, while the active music source moves on to 0.9.
    EXPECT_FLOAT_EQ(late.Volume(), 0.1f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.9f);
}

TEST_F(AudioSettings, TheListenerFollowsItsKindAndSourcesWithoutAControlKeepTheirVolume) {
    // Assigned before the listener exists, so the 0.3 expected below has to be picked up as the
    // listener starts.
    control->AssignMusicVolume(0.6f);
    control->AssignFxVolume(0.3f);
    engine::SceneObject& ears = test.CreateObject("listener");
    {
        engine::ConstructionScope scope(test->Lifecycles());
        ears.AddComponent<framework::ControlAudioListener>().audioType = AudioType::SoundEffect;
    }
    EXPECT_FLOAT_EQ(engine::AudioSystem::Current().ListenerVolume(), 0.3f);
    control->AssignMusicVolume(0.2f);
    // The music volume went to 0.2 and the listener, being of the effects kind, stays at 0.3.
    EXPECT_FLOAT_EQ(engine::AudioSystem::Current().ListenerVolume(), 0.3f);
    control->AssignFxVolume(0.8f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Current().ListenerVolume(), 0.8f);

    // A frame is stepped after the call so that the control is gone before the orphan source is
    // created.
    engine::Destroy(&control->Object());
    test.Step();
    engine::SceneObject& object = test.CreateObject("orphan");
    // Declared outside the block because the volume is read after the construction scope has
    // closed.
    engine::AudioSource* source = nullptr;
    {
        engine::ConstructionScope scope(test->Lifecycles());
        source = &object.AddComponent<engine::AudioSource>();
        // Set before the controlling component is added. 0.45 differs from the last music volume,
        // 0.2, and from the 0 of an unassigned control, so either one overwriting it would show.
        source->SetVolume(0.45f);
        object.AddComponent<framework::ControlAudioSource>().audioType = AudioType::Music;
    }
    EXPECT_FLOAT_EQ(source->Volume(), 0.45f);
    // The listener outlived the control it subscribed to: disabling it must not touch it.
    ears.SetActive(false);
}

}  // namespace
