/*
 * Sets the design title from the model's stage, on the first frame and again whenever UpdateTitles
 * refreshes the stage texts.
 */
#include "game/search/designer/DetermineTitleText.h"

#include "game/ui/LabelText.h"

namespace game {

void DetermineTitleText::updateTitleText() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    const SPExperimentStage stage = model ? model->ReturnCurrentStage() : SPExperimentStage::SymbolSelect;
    const char* title = "";
    switch (stage) {
        case SPExperimentStage::TargetSelect: title = "Select a Target"; break;
        case SPExperimentStage::DistractorSelect: title = "Select Distractors"; break;
        case SPExperimentStage::TrialSelect: title = "Select Number of Trials"; break;
        // SymbolSelect and InProgress clear the title, as does a missing model.
        default: break;
    }
    SetLabelText(Object(), title);
}

}  // namespace game
