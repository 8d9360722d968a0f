/*
 * Passes button actions on to whatever does the work: PlayerInfo, AudioControl, SceneController or
 * the engine. The methods keep no state and look their target up on every call, so a target
 * replaced between two presses is picked up. A missing target makes the call do nothing; the
 * sound, music and scene actions also log a warning, through the two helpers below, while the two
 * deletions stay silent.
 */
#include "framework/scenes/UIUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnimationPlayer.h"
#include "framework/audio/AudioControl.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/scenes/SceneController.h"

namespace framework {

namespace {

// The operation name only goes into the warning, so that the log tells which action found no
// AudioControl. Callers must test the result for null.
AudioControl* Audio(const char* operation) {
    AudioControl* control = AudioControl::instance.Get();
    if (!control) engine::Log::Warning(std::string(operation) + ": there is no AudioControl in this run.");
    return control;
}

SceneController* Scenes(const char* operation) {
    SceneController* controller = SceneController::instance.Get();
    if (!controller) engine::Log::Warning(std::string(operation) + ": there is no SceneController in this run.");
    return controller;
}

}  // namespace

void UIUtilities::DeletePreferences() {
    if (PlayerInfo* player = PlayerInfo::player.Get()) player->DeletePreferences();
}

void UIUtilities::DeleteUserData() {
    if (PlayerInfo* player = PlayerInfo::player.Get()) player->DeleteCurrentUserData();
}

void UIUtilities::SwitchOnPause() {
    engine::Clock& clock = engine::Engine::Current().Time();
    // The earlier scale is not remembered: 0.5 becomes 0, and the next call gives 1.
    clock.SetTimeScale(clock.TimeScale() == 0 ? 1.0f : 0.0f);
}

void UIUtilities::SwitchOnActiveObject(engine::SceneObject* object) {
    // The state read includes the parents, so an object under a hidden parent counts as hidden and
    // is set active.
    if (object) object->SetActive(!object->ActiveInHierarchy());
}

void UIUtilities::SwitchOnSound() {
    if (AudioControl* control = Audio("SwitchOnSound")) control->SetSound(control->GetIsSoundOn() ? 0 : 1);
}

void UIUtilities::SetSoundOn() {
    if (AudioControl* control = Audio("SetSoundOn")) control->SetSound(1);
}

void UIUtilities::SetSoundOff() {
    if (AudioControl* control = Audio("SetSoundOff")) control->SetSound(0);
}

void UIUtilities::SwitchOnMusic() {
    if (AudioControl* control = Audio("SwitchOnMusic")) control->SetMusic(control->GetIsMusicOn() ? 0 : 1);
}

void UIUtilities::SetMusicOn() {
    if (AudioControl* control = Audio("SetMusicOn")) control->SetMusic(1);
}

void UIUtilities::SetMusicOff() {
    if (AudioControl* control = Audio("SetMusicOff")) control->SetMusic(0);
}

bool UIUtilities::SetMusicVolume(float volume) {
    AudioControl* control = Audio("SetMusicVolume");
    // False means either that there is no AudioControl or that it refused the volume; only the
    // first case is logged here.
    return control && control->SetMusicVolume(volume);
}

bool UIUtilities::SetSoundVolume(float volume) {
    AudioControl* control = Audio("SetSoundVolume");
    return control && control->SetSoundVolume(volume);
}

void UIUtilities::ExitApp() { engine::Engine::Current().App().Quit(); }

void UIUtilities::OpenLink(const std::string& address) { engine::Engine::Current().App().OpenUrl(address); }

// Without a space, find gives npos and the whole text is returned; "link caption text" gives
// "link", and a text that begins with a space gives an empty string.
std::string UIUtilities::PlatformLinkOf(const std::string& text) { return text.substr(0, text.find(' ')); }

void UIUtilities::OpenPlatformLink(const std::string& text) { OpenLink(PlatformLinkOf(text)); }

void UIUtilities::LoadScene(const std::string& sceneName) {
    if (SceneController* controller = Scenes("LoadScene")) controller->LoadScene(sceneName);
}

void UIUtilities::LoadSceneWithLoading(const std::string& sceneName) {
    if (SceneController* controller = Scenes("LoadSceneWithLoading")) controller->LoadSceneWithLoading(sceneName);
}

void UIUtilities::LoadLastScene() {
    if (SceneController* controller = Scenes("LoadLastScene")) controller->LoadLastScene();
}

void UIUtilities::Reverseanim(engine::SceneObject* object) {
    engine::AnimationPlayer* player = object ? object->GetComponent<engine::AnimationPlayer>() : nullptr;
    if (!player) {
        engine::Log::Warning("Reverseanim: the object has no animation player.");
        return;
    }
    // This only sets the parameter named Speed to -2; the object's animation has to use that
    // parameter for its playback.
    player->SetFloat("Speed", -2);
}

}  // namespace framework
