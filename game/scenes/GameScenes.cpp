#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/data/DummyPush.h"
#include "framework/scenes/LoadData.h"
#include "framework/scenes/SceneController.h"
#include "game/results/MyData.h"
#include "game/scenes/search/PatternRecognitionScene.h"
#include "game/scenes/menu/MainMenuScene.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/menu/ProfileButtons.h"
#include "game/scenes/startup/StartUpScene.h"
#include "game/scenes/stroop/StroopScene.h"

namespace game::scenes {

namespace {

// The upload hub and the run-wide helpers that live with it: the test push and the scene
// controller, one each for the whole run.
void BuildHub(engine::SceneObject& root) {
    root.AddComponent<MyData>().ApplySettings();
    root.AddComponent<framework::DummyPush>();
    root.AddComponent<framework::SceneController>();
}

}  // namespace

void InstallGameScenes(engine::Engine& engine) {
    engine.Scenes().SetBuildList({
        {START_UP_SCENE, BuildStartUpScene},
        {MENU_SCENE,
         [](engine::Scene& scene) {
             BuildMainMenuScene(scene);
             AddProfileButtons(scene);
         }},
        {framework::SceneController::LOADING_SCENE, BuildLoadingScene},
        {"PatternRecognition", BuildPatternRecognitionScene},
        {"Stroop", BuildStroopScene},
        {"IAT", [](engine::Scene& scene) { BuildExperimentPlaceholder(scene, "Word pairs (IAT)"); }},
    });
    engine.Templates().Register(framework::LoadData::TEMPLATE_NAME, BuildHub);
}

void StartGame(engine::Engine& engine) {
    InstallGameScenes(engine);
    engine.Scenes().LoadScene(0);
}

}  // namespace game::scenes
