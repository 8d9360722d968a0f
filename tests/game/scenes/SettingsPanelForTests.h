// The settings panel that the start-up scene makes, for tests that open a scene directly: every
// scene's root canvas (AddCorvelCanvas) restarts the app when there is no settings panel.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "game/scenes/settings/SettingsPanelScreen.h"

namespace fixture {

inline void AddSettingsPanel(engine::Engine& engine) {
    engine::Scene& boot = engine.Scenes().CreateScene("SettingsBoot");
    // Built as a whole first, as a scene load would, so that the panel finds its objects.
    engine::ConstructionScope scope(engine.Lifecycles());
    game::scenes::BuildSettingsPanel(boot);
}

}  // namespace fixture
