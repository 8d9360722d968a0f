/*
 * Rewrites a text label every frame with the controller's current part and trial, and leaves the
 * last wording in place once the part number has passed the final part.
 */
#include "game/iat/IatProgress.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/iat/IAPatternController.h"

#include <algorithm>

namespace game {

std::string IatProgress::Line(int part, int answered) {
    // The cap holds the number at 15 of 15, not 16, when all 15 trials of a part are answered.
    const int trial = std::min(answered + 1, IAPatternController::TRIALS_PER_PART);
    return "Part " + std::to_string(part) + " of " + std::to_string(IAPatternController::PARTS) + ", trial " +
           std::to_string(trial) + " of " + std::to_string(IAPatternController::TRIALS_PER_PART);
}

void IatProgress::OnFrame() {
    IAPatternController* controller = IAPatternController::instance.Get();
    auto* text = Object().GetComponent<engine::Text>();
    if (!controller || !text || controller->curTest > IAPatternController::PARTS) return;
    text->SetText(Line(controller->curTest, controller->curTrial));
}

}  // namespace game
