// Moves the app between scenes by name, directly or through the "Loading" scene, and keeps a
// one-step history (the scene last asked for, and the scene it was asked from) for back buttons.
// Its object persists, so the tasks of a load through "Loading" survive the switch.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace framework {

class SceneController : public engine::Component {
public:
    static inline engine::Ref<SceneController> instance;
    static constexpr const char* LOADING_SCENE = "Loading";

    std::string currentScene;
    std::string lastScene;

    const std::string& GetCurrentScene() const { return currentScene; }
    const std::string& GetPreviousScene() const { return lastScene; }

    void LoadScene(const std::string& sceneName);
    void LoadSceneWithLoading(const std::string& sceneName);
    void LoadLastScene();
    void LoadLastSceneWithLoading();

protected:
    void OnCreate() override { instance = this; }

private:
    static std::string ActiveSceneName();
    engine::FrameTask WaitForLoadingScene(std::string scene);
    engine::FrameTask LoadAfterLoading(std::string scene);
};

}  // namespace framework
