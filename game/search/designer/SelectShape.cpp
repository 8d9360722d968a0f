/*
 * Sends the button's shape to the shape controller on a click. The stage is read at that moment,
 * so the same button serves the target first and the distractor later, without being bound again.
 */
#include "game/search/designer/SelectShape.h"

#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/ShapePatternController.h"

namespace game {

void SelectShape::OnFirstFrame() { BindClick(*this, &SelectShape::SaveShape); }

void SelectShape::SaveShape() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!model || !shapes) return;
    if (model->ReturnCurrentStage() == SPExperimentStage::TargetSelect) {
        shapes->SetTargetShape(myShape);
    } else {
        shapes->SetDistractorShape(myShape);
    }
}

}  // namespace game
