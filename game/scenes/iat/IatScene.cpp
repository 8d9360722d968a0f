#include "game/scenes/iat/IatScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/iat/DisplayIAResults.h"
#include "game/iat/IADataController.h"
#include "game/iat/IAPatternController.h"
#include "game/iat/IatSetup.h"
#include "game/scenes/iat/IatContent.h"
#include "game/scenes/iat/IatScreens.h"
#include "game/scenes/kit/CorvelCanvasBuilder.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/SceneLinks.h"
#include "game/scenes/kit/StopRunDialog.h"
#include "game/scenes/menu/MenuBoards.h"

namespace game::scenes {

void BuildIatScene(engine::Scene& scene) {
    EnsureResultsHistory();
    engine::SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Fill(canvas, Palette::backdrop).SetRaycastTarget(false);
    engine::SceneObject& controllers = canvas.AddChild("controllers");
    auto& controller = controllers.AddComponent<IAPatternController>();
    iat::SetWordLists(controller);
    auto& results = controllers.AddComponent<DisplayIAResults>();
    auto& setup = controllers.AddComponent<IatSetup>();
    iat::SetHeadlines(setup);
    // Built first, drawn over every screen once it is shown.
    engine::SceneObject& dialog = AddStopRunDialog(canvas, OpenMenuScene);
    iat::BuildSetupScreens(canvas, setup);
    iat::BuildTreatmentScreen(canvas, setup, dialog);
    iat::BuildTrialPanel(canvas, controller, setup, dialog);
    iat::BuildResultsPanel(canvas, results, setup);
    // The recorder after the answer buttons: a key read in their every-frame step then sees the
    // clock as a tap, handled before every component's step, does, so both ways are timed alike.
    controllers.AddComponent<IADataController>();
    dialog.SetAsLastSibling();
    AddCorvelCanvas(scene);
}

}  // namespace game::scenes
