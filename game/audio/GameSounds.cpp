/*
 * Builds the three effect cues and plays them through static calls. OnCreate gives the first live
 * component one child audio source per cue and publishes that component in the shared instance;
 * Play goes through the instance to Source to find the right one. A cue asked for before OnCreate
 * has run is dropped, not queued.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/AudioControl.h"
#include "framework/audio/ControlAudioSource.h"

namespace game {

namespace {

engine::AudioSource& EffectSource(engine::SceneObject& parent, const char* name,
                                  std::shared_ptr<const engine::AudioClip> clip) {
    engine::SceneObject& object = parent.AddChild(name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    // The type makes the control treat this source as an effect and not as music.
    object.AddComponent<framework::ControlAudioSource>().audioType = framework::AudioType::SoundEffect;
    return source;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> GameSounds::ClickClip() {
    // A function-local static: the tone is made on the first call and shared by later ones.
    static const auto clip = engine::AudioClip::Tone("click", engine::ClipKind::SoundEffect, 1320, 0.035f, 0.18f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> GameSounds::RightClip() {
    // A rising major third: bright and short, over before the next trial appears.
    static const auto clip = engine::AudioClip::Melody("right", engine::ClipKind::SoundEffect,
                                                       {{784, 0.07f}, {988, 0.11f}}, 0.3f);
    return clip;
}

std::shared_ptr<const engine::AudioClip> GameSounds::WrongClip() {
    // Two low falling notes: clearly different from the right cue without sounding harsh.
    static const auto clip = engine::AudioClip::Melody("wrong", engine::ClipKind::SoundEffect,
                                                       {{220, 0.09f}, {185, 0.14f}}, 0.3f);
    return clip;
}

void GameSounds::OnCreate() {
    // A live first component keeps the role, and a later one returns here with its three sources
    // empty. One already being destroyed is replaced.
    if (GameSounds* first = instance.Get(); first && !first->Object().IsBeingDestroyed()) return;
    instance = this;
    click = EffectSource(Object(), "clickSound", ClickClip());
    right = EffectSource(Object(), "rightSound", RightClip());
    wrong = EffectSource(Object(), "wrongSound", WrongClip());
}

engine::AudioSource* GameSounds::Source(Cue cue) const {
    switch (cue) {
        case Cue::Click: return click.Get();
        case Cue::Right: return right.Get();
        case Cue::Wrong: return wrong.Get();
    }
    return nullptr;
}

void GameSounds::Play(Cue cue) {
    GameSounds* sounds = instance.Get();
    if (!sounds) return;
    // A missing AudioControl counts as sound on.
    if (framework::AudioControl* control = framework::AudioControl::instance.Get(); control && !control->GetIsSoundOn())
        return;
    if (engine::AudioSource* source = sounds->Source(cue); source && source->IsActiveAndEnabled()) source->Play();
}

}  // namespace game
