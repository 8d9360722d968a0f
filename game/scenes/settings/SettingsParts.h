// What the builders of the settings overlay share: the panel they wire their buttons to, the
// page and overlay builders, and a few building blocks of their own (a volume slider, a pinned
// top band, a dimmed overlay with a centred card).
#pragma once

#include "engine/core/SceneObject.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "game/scenes/kit/SceneKit.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace game::scenes::settings {

using PanelRef = engine::Ref<framework::CorvelSettingsPanel>;

// A handler that runs an operation of the panel, if the panel is still there.
std::function<void()> OnPanel(PanelRef panel, void (framework::CorvelSettingsPanel::*operation)());

// A band of fixed height pinned to the top of its parent, below `top` canvas units.
engine::SceneObject& TopBand(engine::SceneObject& parent, const std::string& name, float top, float height,
                             float sideMargin = 0);
// A continuous 0..1 slider with a track, a fill and a round handle.
engine::Slider& VolumeSlider(engine::SceneObject& parent, const std::string& name, Box box);
// A full-screen dimmed layer with a centred card; returns the card.
engine::SceneObject& DimmedCard(engine::SceneObject& parent, const std::string& name, Box landscape, Box portrait);
// A button painted in the warning colour, for actions that delete.
engine::Button& WarningButton(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text,
                              std::function<void()> onClick);
// An invisible press area over an object (the hidden presses of the panel).
void PressArea(engine::SceneObject& object, std::function<void()> onPress);

void BuildProductTab(engine::SceneObject& pages, PanelRef panel);
void BuildOptionsTab(engine::SceneObject& pages, PanelRef panel);
void BuildAudioTab(engine::SceneObject& pages);
void BuildAboutTab(engine::SceneObject& pages, PanelRef panel);
void BuildCreditsTab(engine::SceneObject& pages, PanelRef panel);

void BuildResetWarning(engine::SceneObject& blur, PanelRef panel);
void BuildLoadingCover(engine::SceneObject& blur);
void BuildResetFailed(engine::SceneObject& root, PanelRef panel);
void BuildDebugPanel(engine::SceneObject& root, PanelRef panel);
void BuildPushDisplay(engine::SceneObject& root);

}  // namespace game::scenes::settings
