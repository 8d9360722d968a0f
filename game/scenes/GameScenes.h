// The app's scenes and built-in templates: the build list (index 0 the start-up scene, 1 the
// menu, then "Loading" and the three experiment scenes) and the upload hub's template
// "MyDataController". The app installs them once its settings are installed, then loads index 0.
#pragma once

namespace engine {
class Engine;
}

namespace game::scenes {

inline constexpr const char* START_UP_SCENE = "StartUp";
inline constexpr const char* MENU_SCENE = "Menu";

void InstallGameScenes(engine::Engine& engine);
// InstallGameScenes, then the start-up scene.
void StartGame(engine::Engine& engine);

}  // namespace game::scenes
