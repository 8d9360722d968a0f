// The app's sound effects, made in code from the engine's tones: a soft click for buttons and a
// short cue for a right and for a wrong answer. They live on the upload hub, which persists for
// the run; each plays through an audio source that follows the effects volume. The sound switch
// ("Sound" off) silences them.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GameSounds : public engine::Component {
public:
    static inline engine::Ref<GameSounds> instance;

    enum class Cue { Click, Right, Wrong };

    // Plays the cue on the run's sounds, when there are any; does nothing otherwise.
    static void Play(Cue cue);
    static void PlayClick() { Play(Cue::Click); }
    static void PlayRight() { Play(Cue::Right); }
    static void PlayWrong() { Play(Cue::Wrong); }

    static std::shared_ptr<const engine::AudioClip> ClickClip();
    static std::shared_ptr<const engine::AudioClip> RightClip();
    static std::shared_ptr<const engine::AudioClip> WrongClip();

    engine::AudioSource* Source(Cue cue) const;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::AudioSource> click, right, wrong;
};

}  // namespace game
