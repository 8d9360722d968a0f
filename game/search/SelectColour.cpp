/*
 * Makes a colour button of the shape designer pass on the colour of its own image. The colour is
 * read once, on the first frame, after Colors has painted the swatches in its OnCreate.
 */
#include "game/search/SelectColour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"
#include "game/search/ShapePatternController.h"

namespace game {

void SelectColour::OnFirstFrame() {
    if (auto* image = Object().GetComponent<engine::Image>()) myCol = image->GetColor();
    BindClick(*this, &SelectColour::SaveColour);
}

void SelectColour::SaveColour() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!model || !shapes) return;
    if (model->ReturnCurrentStage() == SPExperimentStage::TargetSelect) {
        shapes->SetTargetColour(myCol);
    } else {
        // Every stage other than TargetSelect sets the distractor's colour.
        shapes->SetDistractorColour(myCol);
    }
}

}  // namespace game
