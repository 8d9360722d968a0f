#include "game/scenes/search/SearchTrialProgress.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/SearchTrialController.h"

#include <algorithm>
#include <string>

namespace game::scenes::search {

void SearchTrialProgress::OnFrame() {
    const SearchPatternController* model = SearchPatternController::instance.Get();
    const SearchTrialController* controller = model ? model->CurrentTrialController() : nullptr;
    if (!controller) return;
    // The count goes up as a trial's symbols are placed, so it is the number of the trial shown.
    const int trial = std::max(1, controller->CurTrialNum());
    if (trial == shownTrial && model->numTrials == shownTrials) return;
    shownTrial = trial;
    shownTrials = model->numTrials;
    if (auto* text = Object().GetComponent<engine::Text>())
        text->SetText("Trial " + std::to_string(trial) + " of " + std::to_string(shownTrials));
}

}  // namespace game::scenes::search
