/*
 * Copies the name field's text into the shared controller's curExpName when editing ends; without
 * a field or a controller nothing changes.
 */
#include "game/search/designer/NameExperiment.h"

#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"

namespace game {

void NameExperiment::OnFirstFrame() { expName = BindEndEdit(*this, &NameExperiment::SetExperimentName); }

void NameExperiment::SetExperimentName() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (expName && model) model->curExpName = expName->GetText();
}

}  // namespace game
