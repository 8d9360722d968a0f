/*
 * Hands the engine its table of scene builders and its templates, then enters the first scene. The
 * builders are passed as functions and are not called here; BuildHub is likewise registered under
 * a name and attaches the long-lived components to the root it is given.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/audio/AudioControl.h"
#include "framework/data/DummyPush.h"
#include "framework/scenes/LoadData.h"
#include "framework/scenes/SceneController.h"
#include "game/audio/GameSounds.h"
#include "game/results/MyData.h"
#include "game/scenes/iat/IatScene.h"
#include "game/scenes/search/PatternRecognitionScene.h"
#include "game/scenes/menu/MainMenuScene.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/settings/SettingsPanelScreen.h"
#include "game/scenes/startup/StartUpScene.h"
#include "game/scenes/stroop/StroopScene.h"

namespace game::scenes {

namespace {

// The upload hub and the run-wide helpers that live with it: the test push and the scene
// controller, one each for the whole run.
void BuildHub(engine::SceneObject& root) {
    MyData& hub = root.AddComponent<MyData>();
    hub.ApplySettings();
    hub.additionalSettingsPrefab = ADDITIONAL_SETTINGS_TEMPLATE;
    hub.additionalCreditsPrefab = ADDITIONAL_CREDITS_TEMPLATE;
    hub.howToPlayPrefab = HOW_TO_PLAY_TEMPLATE;
    hub.corvelHash = std::string("CorvelBaseScripts ") + MINDLAB_VERSION;
    root.AddComponent<framework::DummyPush>();
    root.AddComponent<framework::SceneController>();
    root.AddComponent<framework::AudioControl>();
    root.AddComponent<GameSounds>();
}

}  // namespace

void InstallGameScenes(engine::Engine& engine) {
    // A scene's position is its index: LoadScene(0) below needs the start-up scene first, and code
    // that loads index 1 expects the menu, so new scenes belong after these two.
    engine.Scenes().SetBuildList({
        {START_UP_SCENE, BuildStartUpScene},
        {MENU_SCENE, BuildMainMenuScene},
        {framework::SceneController::LOADING_SCENE, BuildLoadingScene},
        {"PatternRecognition", BuildPatternRecognitionScene},
        {"Stroop", BuildStroopScene},
        {"IAT", BuildIatScene},
    });
    // The name is the framework's own constant, so both sides share one spelling of it.
    engine.Templates().Register(framework::LoadData::TEMPLATE_NAME, BuildHub);
    RegisterSettingsTemplates(engine.Templates());
}

void StartGame(engine::Engine& engine) {
    // Must come before the load, because index 0 refers to the build list set here.
    InstallGameScenes(engine);
    engine.Scenes().LoadScene(0);
}

}  // namespace game::scenes
