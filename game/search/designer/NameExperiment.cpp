#include "game/search/designer/NameExperiment.h"

#include "game/search/SearchPatternController.h"
#include "game/search/designer/ButtonBinding.h"

namespace game {

void NameExperiment::OnFirstFrame() { expName = BindEndEdit(*this, &NameExperiment::SetExperimentName); }

void NameExperiment::SetExperimentName() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (expName && model) model->curExpName = expName->GetText();
}

}  // namespace game
