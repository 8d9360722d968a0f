#include "game/search/SelectAlphaDistractors.h"

#include "game/search/AlphaNumericPatternController.h"
#include "game/search/ButtonBinding.h"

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
