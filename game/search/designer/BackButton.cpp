/*
 * Takes the design one stage back on each click, undoing what
 * SearchPatternController::SelectDistractors and SelectPatternType did on the way forward.
 */
#include "game/search/designer/BackButton.h"

#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/ShapePatternController.h"

namespace game {

void BackButton::OnCreate() { BindClick(*this, &BackButton::DetermineBackPoint); }

void BackButton::DetermineBackPoint() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    switch (model->ReturnCurrentStage()) {
        case SPExperimentStage::TrialSelect:
            // Letters and digits have no distractor stage, so they return directly to the target.
            model->SetCurrentStage(model->ReturnCurrentPattern() == PatternType::Shapes ? SPExperimentStage::DistractorSelect
                                                                                         : SPExperimentStage::TargetSelect);
            if (trialsMenu) trialsMenu->SetActive(false);
            return;
        case SPExperimentStage::DistractorSelect:
            model->SetCurrentStage(SPExperimentStage::TargetSelect);
            // Must follow the stage change, because the texts read the stage from the model.
            model->UpdateTitles();
            if (ShapePatternController* shapes = ShapePatternController::instance.Get()) shapes->ResetInteractable();
            return;
        case SPExperimentStage::TargetSelect:
            if (selectMenu) selectMenu->SetActive(false);
            model->SetCurrentStage(SPExperimentStage::SymbolSelect);
            return;
        // At SymbolSelect there is nothing to go back to, and a run in progress is not left this
        // way.
        default:
            return;
    }
}

}  // namespace game
