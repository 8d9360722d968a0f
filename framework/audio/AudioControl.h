// The app's audio settings: the music and effects volumes in memory, each assignment announced
// to the sources and listeners that follow it, and the stored volumes and on/off switches
// ("MusicVolume", "SoundVolume", "Music", "Sound"). The settings panel loads the stored volumes
// on its first frame and assigns them here; until then both volumes are 0. It lives on the
// upload hub, which persists for the run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace framework {

namespace audiokeys {
inline constexpr const char* MUSIC_VOLUME = "MusicVolume";
inline constexpr const char* SOUND_VOLUME = "SoundVolume";
inline constexpr const char* MUSIC = "Music";
inline constexpr const char* SOUND = "Sound";
}  // namespace audiokeys

class AudioControl : public engine::Component {
public:
    static inline engine::Ref<AudioControl> instance;
    static constexpr float VOL_MAX = 1.0f;

    bool isSoundOn = true;
    bool isMusicOn = true;
    bool soundChange = false;
    bool musicChange = false;
    engine::Event<float> MusicVolumeChanged;
    engine::Event<float> FxVolumeChanged;

    float MusicVolume() const { return _musicVolume; }
    void AssignMusicVolume(float volume);
    float FxVolume() const { return _fxVolume; }
    void AssignFxVolume(float volume);

    bool GetIsSoundOn();
    bool GetIsMusicOn();
    static float GetSoundVolume();
    static float GetMusicVolume();
    void SetSound(int value);
    void SetMusic(int value);
    // Store the volume; a volume outside 0 to VOL_MAX (or not a number) is refused with an error
    // in the log, and nothing is stored or flagged. Neither assigns the volume in memory.
    bool SetSoundVolume(float volume);
    bool SetMusicVolume(float volume);

    bool CheckSoundSettingChange();
    // Every query in the frame of the change sees it; the flag clears at the end of that frame.
    bool CheckMusicSettingChange();

protected:
    // The first control of the run stays; one arriving with a duplicate hub leaves it in place.
    void OnCreate() override;

private:
    float _musicVolume = 0;
    float _fxVolume = 0;
    engine::TaskHandle musicReset;

    engine::FrameTask WaitToResetMusicChange();
};

}  // namespace framework
