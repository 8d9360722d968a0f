#include "game/stroop/StroopTrialProgress.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/stroop/StroopPatternController.h"

#include <algorithm>

namespace game {

std::string StroopTrialProgress::LineFor(int trial, int trials) {
    return "Trial " + std::to_string(trial) + " of " + std::to_string(trials);
}

void StroopTrialProgress::OnFrame() {
    StroopPatternController* controller = StroopPatternController::instance.Get();
    if (!controller) return;
    // The call that ends the run counts one more; the line stays on the last trial.
    const int trial = std::clamp(controller->CurTrial(), 1, StroopPatternController::NUM_TRIALS);
    if (trial == shownTrial) return;
    if (auto* text = Object().GetComponent<engine::Text>()) {
        text->SetText(LineFor(trial, StroopPatternController::NUM_TRIALS));
        shownTrial = trial;
    }
}

}  // namespace game
