#include "game/scenes/stroop/StroopScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/kit/CorvelCanvasBuilder.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/kit/SceneLinks.h"
#include "game/scenes/kit/StopRunDialog.h"
#include "game/scenes/menu/MenuBoards.h"
#include "game/scenes/stroop/StroopScreens.h"
#include "game/stroop/DisplayStroopResults.h"
#include "game/stroop/FeedbackMarks.h"
#include "game/stroop/PushCoroutines.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopResponse.h"

namespace game::scenes {

using engine::SceneObject;

void BuildStroopScene(engine::Scene& scene) {
    EnsureResultsHistory();
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Fill(canvas, StroopResponse::CLEARED_MARK).SetRaycastTarget(false);
    // Outside the trial screen, which the end of the run hides: the pending wait of the last
    // answer is the one that ends it.
    SceneObject& controllers = canvas.AddChild("controllers");
    // The answer handler before the recorder: a key read in its every-frame step then sees the clock
    // as a tap, handled before every component's step, does, so both ways of answering are timed alike.
    auto& response = controllers.AddComponent<StroopResponse>();
    controllers.AddComponent<StroopDataController>();
    controllers.AddComponent<PushCoroutines>();
    response.sprite1 = FeedbackMarks::Tick();
    response.sprite2 = FeedbackMarks::Cross();
    auto& display = controllers.AddComponent<DisplayStroopResults>();
    SceneObject& stopDialog = AddStopRunDialog(canvas, OpenMenuScene);
    StroopPatternController& controller = stroop::BuildTrialPanel(canvas, response, stopDialog);
    stroop::BuildInstructionScreen(canvas, controller);
    stroop::BuildResultsPanel(canvas, display);
    // Over every screen of the scene when it opens.
    stopDialog.SetAsLastSibling();
    AddCorvelCanvas(scene);
}

}  // namespace game::scenes
