/*
 * Builds a looping tune from computed pitches and keeps its audio source in step with the music
 * switch. AddTo assembles the parts, FollowSwitch sets the state on the first frame, and OnFrame
 * calls it again when the control reports a change.
 */
#include "game/audio/MenuMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/AudioControl.h"
#include "framework/audio/ControlAudioSource.h"

#include <cmath>
#include <vector>

namespace game {

namespace {

// Equal temperament: twelve steps double the frequency, so 0 gives 440 Hz and -9 about 261.6 Hz,
// middle C.
float Pitch(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

}  // namespace

std::shared_ptr<const engine::AudioClip> MenuMusic::LoopClip() {
    // A slow phrase on the major pentatonic of C, ending where it began so that the loop is seamless.
    static const auto clip = [] {
        const int phrase[] = {-9, -5, -2, 0, -2, -5, -7, -5, -9, -7, -5, 0, -2, -5, -7, -9};
        std::vector<engine::Note> notes;
        // Sixteen steps of 0.42 s, each with a 0.08 s gap, and the closing 0.5 s make a loop of
        // 8.5 s.
        for (int step : phrase) {
            notes.push_back({Pitch(step), 0.42f});
            notes.push_back({0, 0.08f});
        }
        notes.push_back({0, 0.5f});
        return engine::AudioClip::Melody("menuLoop", engine::ClipKind::Music, notes, 0.16f);
    }();
    return clip;
}

MenuMusic& MenuMusic::AddTo(engine::SceneObject& object) {
    auto& audio = object.AddComponent<engine::AudioSource>();
    audio.clip = LoopClip();
    audio.loop = true;
    object.AddComponent<framework::ControlAudioSource>().audioType = framework::AudioType::Music;
    // Added last because OnCreate looks up the audio source on the same object.
    return object.AddComponent<MenuMusic>();
}

void MenuMusic::OnCreate() { source = Object().GetComponent<engine::AudioSource>(); }

void MenuMusic::OnFrame() {
    framework::AudioControl* control = framework::AudioControl::instance.Get();
    if (control && control->CheckMusicSettingChange()) FollowSwitch();
}

void MenuMusic::FollowSwitch() {
    engine::AudioSource* audio = source.Get();
    if (!audio) return;
    framework::AudioControl* control = framework::AudioControl::instance.Get();
    // Without a control the music counts as on. The IsPlaying checks below keep a repeated call
    // from restarting a running loop.
    const bool on = !control || control->GetIsMusicOn();
    if (on && !audio->IsPlaying()) audio->Play();
    if (!on && audio->IsPlaying()) audio->Stop();
}

}  // namespace game
