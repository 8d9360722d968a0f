#include "game/scenes/startup/StartUpScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/base/GameSettings.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/PlatformChecker.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/identity/SplitTestHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/identity/UsefulAPIs.h"
#include "framework/kit/CanvasResizeListener.h"
#include "framework/scenes/LoadData.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/settings/SettingsPanelScreen.h"
#include "game/scenes/startup/StartUpScreen.h"

namespace game::scenes {

void BuildStartUpScene(engine::Scene& scene) {
    scene.CreateRoot("playerInfo").AddComponent<framework::PlayerInfo>();
    scene.CreateRoot("loadData").AddComponent<framework::LoadData>();
    // Before any scene's root canvas: a root canvas without a settings panel restarts the app.
    SettingsPanelParts settings = BuildSettingsPanel(scene);

    engine::SceneObject& canvas = scene.CreateRoot("startUpCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 100;
    canvas.AddComponent<framework::CanvasResizeListener>();
    canvas.AddComponent<framework::PlatformChecker>();
    canvas.AddComponent<framework::UsefulAPIs>();
    // The entries sit on the canvas, which stays active while their panels come and go: their
    // requests and first-frame steps must not stop with a hidden panel.
    auto& screen = canvas.AddComponent<framework::StartUp>();
    auto& classCode = canvas.AddComponent<framework::ClassCodeHandler>();
    classCode.codeURL = framework::GameSettings::Current().services.classRegisterUrl;
    auto& nickname = canvas.AddComponent<framework::StudentIDHandler>();
    auto& split = canvas.AddComponent<framework::SplitTestHandler>();
    BuildStartUpScreen(canvas, {screen, classCode, nickname, split, settings.entryRows});
}

}  // namespace game::scenes
