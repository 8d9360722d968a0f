/*
 * Passes scene, link and quit actions to the running engine, and shows or hides scene objects;
 * references that are empty are skipped.
 */
#include "game/ui/UIBehaviors.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace game {

void UIBehaviors::LoadScene(const std::string& sceneName) { engine::Engine::Current().Scenes().LoadScene(sceneName); }

void UIBehaviors::OpenLink(const std::string& address) { engine::Engine::Current().App().OpenUrl(address); }

void UIBehaviors::ExitApplication() { engine::Engine::Current().App().Quit(); }

void UIBehaviors::ToggleDescription() {
    // An unset toggle counts as off, which hides the descriptions and shows the icons.
    const bool on = toggle && toggle->IsOn();
    for (const auto& description : descriptions)
        if (description) description->SetActive(on);
    for (const auto& icon : icons)
        if (icon) icon->SetActive(!on);
}

void UIBehaviors::TurnOffPanel() {
    if (appAdPanel) appAdPanel->SetActive(false);
}

}  // namespace game
