/*
 * Hands the distractor field's text to the letters-and-digits controller when editing ends. Empty
 * text is ignored, so clearing the field sends nothing to the controller.
 */
#include "game/search/designer/SelectAlphaDistractors.h"

#include "game/search/ButtonBinding.h"
#include "game/search/trials/AlphaNumericPatternController.h"

namespace game {

void SelectAlphaDistractors::OnFirstFrame() {
    distractorInput = BindEndEdit(*this, &SelectAlphaDistractors::SetDistractor);
}

void SelectAlphaDistractors::SetDistractor() {
    AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
    if (!distractorInput || !alpha || distractorInput->GetText().empty()) return;
    alpha->SetDistractors(distractorInput->GetText());
}

}  // namespace game
