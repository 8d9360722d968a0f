// Button and toggle actions of the game's screens: loading a scene by name directly, links, quitting,
// showing the descriptions or the icons of a list by a toggle, and closing a panel.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Toggle;
}

namespace game {

class UIBehaviors : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    std::vector<engine::Ref<engine::SceneObject>> descriptions;
    std::vector<engine::Ref<engine::SceneObject>> icons;
    bool isOn = false;  // kept for scenes that set it; nothing reads it
    engine::Ref<engine::SceneObject> appAdPanel;

    // Replaces the current scene, without the scene controller and its history.
    static void LoadScene(const std::string& sceneName);
    static void OpenLink(const std::string& address);
    static void ExitApplication();
    // Toggle on: the descriptions shown and the icons hidden; off: the reverse.
    void ToggleDescription();
    void TurnOffPanel();
};

}  // namespace game
