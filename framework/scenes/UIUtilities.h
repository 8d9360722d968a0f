// Button actions that forward to the app's singletons: the identity's data deletion, the game's
// pause, showing and hiding an object, the sound and music switches and volumes, quitting, links
// (through the engine's link opener, which only opens web and mail links) and scene loads.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace framework {

class UIUtilities : public engine::Component {
public:
    static void DeletePreferences();
    static void DeleteUserData();
    // Game time scale: 0 becomes 1, anything else becomes 0.
    static void SwitchOnPause();
    static void SwitchOnActiveObject(engine::SceneObject* object);
    static void SwitchOnSound();
    static void SetSoundOn();
    static void SetSoundOff();
    static void SwitchOnMusic();
    static void SetMusicOn();
    static void SetMusicOff();
    // Range-checked by AudioControl: a volume outside 0 to 1 is refused and nothing is stored.
    static bool SetMusicVolume(float volume);
    static bool SetSoundVolume(float volume);
    static void ExitApp();
    static void OpenLink(const std::string& address);
    // Opens the part of the text before its first space (a link followed by a caption).
    static void OpenPlatformLink(const std::string& text);
    static std::string PlatformLinkOf(const std::string& text);
    static void LoadScene(const std::string& sceneName);
    static void LoadSceneWithLoading(const std::string& sceneName);
    static void LoadLastScene();
    // Plays the object's animation backwards at twice its speed.
    static void Reverseanim(engine::SceneObject* object);
};

}  // namespace framework
