/*
 * Leaves the trial panel by one of two routes: a default experiment loads the search scene and
 * touches nothing else, while any other swaps the two panels and sets the stage back to
 * TrialSelect.
 */
#include "game/search/trials/BackToSelection.h"

#include "engine/core/Engine.h"
#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"

namespace game {

void BackToSelection::OnFirstFrame() { BindClick(*this, &BackToSelection::Back); }

void BackToSelection::Back() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    if (model->usingDefaults) {
        GetEngine().Scenes().LoadScene(SearchPatternController::SCENE_NAME);
        return;
    }
    if (myPanel) myPanel->SetActive(false);
    if (select) select->SetActive(true);
    model->SetCurrentStage(SPExperimentStage::TrialSelect);
}

}  // namespace game
