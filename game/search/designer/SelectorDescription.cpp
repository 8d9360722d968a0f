/*
 * Picks the label's text from the controller's current stage. In stages other than target and
 * distractor selection, the label keeps what it last showed.
 */
#include "game/search/designer/SelectorDescription.h"

#include "game/ui/LabelText.h"

namespace game {

void SelectorDescription::UpdateText() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    if (model->ReturnCurrentStage() == SPExperimentStage::DistractorSelect) {
        SetLabelText(Object(), distractorDescription);
    } else if (model->ReturnCurrentStage() == SPExperimentStage::TargetSelect) {
        SetLabelText(Object(), targetDescription);
    }
}

}  // namespace game
