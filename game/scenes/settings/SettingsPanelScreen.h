// The settings overlay of the start-up scene: the persistent CorvelSettingsPanel with its card,
// five tabs, sliders, reset warning, loading cover, reset notice, debug panel and push display,
// laid out at the child positions the panel looks its objects up by. The entries' rows (portal
// code, nickname, group) go into entryRows, built by the start-up screen with their handlers.
#pragma once

namespace engine {
class ObjectTemplates;
class Scene;
class SceneObject;
}  // namespace engine

namespace framework {
class CorvelSettingsPanel;
}

namespace game::scenes {

struct SettingsPanelParts {
    framework::CorvelSettingsPanel& panel;
    engine::SceneObject& entryRows;
};

SettingsPanelParts BuildSettingsPanel(engine::Scene& scene);

// The game's optional panels of the settings (additional settings, additional credits, how to
// play), registered as object templates; the upload hub names them.
inline constexpr const char* ADDITIONAL_SETTINGS_TEMPLATE = "additionalSettingsPanel";
inline constexpr const char* ADDITIONAL_CREDITS_TEMPLATE = "additionalCreditsPanel";
inline constexpr const char* HOW_TO_PLAY_TEMPLATE = "howToPlayPanel";
void RegisterSettingsTemplates(engine::ObjectTemplates& templates);

}  // namespace game::scenes
