/*
 * Loads a named scene, asking for the scene controller anew at each call, so the route follows
 * whether one exists then; the menu shortcut shares that path.
 */
#include "game/scenes/kit/SceneLinks.h"

#include "engine/core/Engine.h"
#include "framework/scenes/SceneController.h"
#include "game/scenes/GameScenes.h"

namespace game::scenes {

void OpenScene(const std::string& sceneName) {
    if (framework::SceneController* controller = framework::SceneController::instance.Get()) {
        controller->LoadSceneWithLoading(sceneName);
    } else {
        engine::Engine::Current().Scenes().LoadScene(sceneName);
    }
}

void OpenMenuScene() { OpenScene(MENU_SCENE); }

}  // namespace game::scenes
