/*
 * Each load notes the scene being left in lastScene and the target in currentScene. A load through
 * Loading then runs two tasks in turn: one waits until Loading is the active scene, the next loads
 * the target.
 */
#include "framework/scenes/SceneController.h"

#include "engine/core/Engine.h"

namespace framework {

std::string SceneController::ActiveSceneName() {
    engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
    return active ? active->Name() : "";
}

void SceneController::LoadScene(const std::string& sceneName) {
    lastScene = ActiveSceneName();
    GetEngine().Scenes().LoadScene(sceneName);
    currentScene = sceneName;
}

void SceneController::LoadSceneWithLoading(const std::string& sceneName) {
    lastScene = ActiveSceneName();
    GetEngine().Scenes().LoadScene(LOADING_SCENE);
    currentScene = sceneName;
    StartTask(WaitForLoadingScene(sceneName));
}

void SceneController::LoadLastScene() {
    // The target is taken before lastScene is overwritten, so repeated calls swap: in B with last
    // scene A, the first goes to A and the second back to B.
    currentScene = lastScene;
    lastScene = ActiveSceneName();
    GetEngine().Scenes().LoadScene(currentScene);
}

void SceneController::LoadLastSceneWithLoading() {
    currentScene = lastScene;
    lastScene = ActiveSceneName();
    GetEngine().Scenes().LoadScene(LOADING_SCENE);
    StartTask(WaitForLoadingScene(currentScene));
}

// The name is taken by value because the task outlives the caller's string.
engine::FrameTask SceneController::WaitForLoadingScene(std::string scene) {
    co_await engine::Until{[] { return ActiveSceneName() == LOADING_SCENE; }};
    StartTask(LoadAfterLoading(std::move(scene)));
}

engine::FrameTask SceneController::LoadAfterLoading(std::string scene) {
    std::shared_ptr<engine::SceneOperation> load = GetEngine().Scenes().LoadSceneAsync(scene);
    while (load && !load->IsDone()) co_await engine::NextFrame{};
}

}  // namespace framework
