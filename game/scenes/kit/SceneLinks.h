// Moving between the app's scenes from a screen: through the loading screen when the scene
// controller is there, straight otherwise.
#pragma once

#include <string>

namespace game::scenes {

void OpenScene(const std::string& sceneName);
void OpenMenuScene();

}  // namespace game::scenes
