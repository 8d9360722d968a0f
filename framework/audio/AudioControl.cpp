/*
 * Keeps audio settings in two separate layers. The Assign methods change the volumes in memory and
 * raise events at once, while the Set methods write to the preference store and raise a change
 * flag for others to poll. Neither layer updates the other's volume, so a caller that wants a new
 * volume both heard and kept has to use both.
 */
#include "framework/audio/AudioControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"

#include <fmt/format.h>

#include <cmath>

namespace framework {

namespace {

engine::PreferenceStore& Prefs() { return engine::Engine::Current().Prefs(); }

bool InRange(float volume, const char* which) {
    if (!std::isnan(volume) && volume >= 0 && volume <= AudioControl::VOL_MAX) return true;
    engine::Log::Error(fmt::format("{} volume {} refused: a volume must be from 0 to {}. Nothing was stored.", which,
                                   volume, AudioControl::VOL_MAX));
    return false;
}

}  // namespace

void AudioControl::OnCreate() {
    // A control whose object is already being destroyed does not count as the first, so its
    // successor can take over.
    if (AudioControl* first = instance.Get(); first && !first->Object().IsBeingDestroyed()) return;
    instance = this;
}

void AudioControl::AssignMusicVolume(float volume) {
    // Stored before the event, so a handler that calls MusicVolume() already reads the new value.
    _musicVolume = volume;
    MusicVolumeChanged.Raise(volume);
}

void AudioControl::AssignFxVolume(float volume) {
    _fxVolume = volume;
    FxVolumeChanged.Raise(volume);
}

bool AudioControl::GetIsSoundOn() {
    // A stored value overrides the field; with no key stored, the field keeps what it had.
    if (Prefs().HasKey(audiokeys::SOUND)) isSoundOn = Prefs().GetInt(audiokeys::SOUND) != 0;
    return isSoundOn;
}

bool AudioControl::GetIsMusicOn() {
    if (Prefs().HasKey(audiokeys::MUSIC)) isMusicOn = Prefs().GetInt(audiokeys::MUSIC) != 0;
    return isMusicOn;
}

// Gives 1 when nothing is stored, unlike the volume in memory, which starts at 0.
float AudioControl::GetSoundVolume() { return Prefs().GetFloat(audiokeys::SOUND_VOLUME, 1); }
float AudioControl::GetMusicVolume() { return Prefs().GetFloat(audiokeys::MUSIC_VOLUME, 1); }

void AudioControl::SetSound(int value) {
    Prefs().SetInt(audiokeys::SOUND, value);
    isSoundOn = value != 0;
    soundChange = true;
}

void AudioControl::SetMusic(int value) {
    Prefs().SetInt(audiokeys::MUSIC, value);
    isMusicOn = value != 0;
    musicChange = true;
}

bool AudioControl::SetSoundVolume(float volume) {
    if (!InRange(volume, "Sound")) return false;
    Prefs().SetFloat(audiokeys::SOUND_VOLUME, volume);
    soundChange = true;
    return true;
}

bool AudioControl::SetMusicVolume(float volume) {
    if (!InRange(volume, "Music")) return false;
    Prefs().SetFloat(audiokeys::MUSIC_VOLUME, volume);
    musicChange = true;
    return true;
}

bool AudioControl::CheckSoundSettingChange() {
    // Reading clears the flag, so only the first caller after a change gets true.
    const bool changed = soundChange;
    soundChange = false;
    return changed;
}

bool AudioControl::CheckMusicSettingChange() {
    // The first query starts the reset, not the setter, so a change nobody has asked about stays
    // flagged. The running check keeps further queries in that frame from starting a second task.
    if (musicChange && !IsTaskRunning(musicReset)) musicReset = StartTask(WaitToResetMusicChange());
    return musicChange;
}

engine::FrameTask AudioControl::WaitToResetMusicChange() {
    co_await engine::EndOfFrame{};
    musicChange = false;
}

}  // namespace framework
