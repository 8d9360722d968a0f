#include "game/search/designer/SelectAlphaTarget.h"

#include "game/search/ButtonBinding.h"
#include "game/search/trials/AlphaNumericPatternController.h"

namespace game {

void SelectAlphaTarget::OnFirstFrame() { targetField = BindEndEdit(*this, &SelectAlphaTarget::SetTarget); }

// An empty field is ignored; text of more than one character is refused by the controller.
void SelectAlphaTarget::SetTarget() {
    AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get();
    if (!targetField || !alpha || targetField->GetText().empty()) return;
    alpha->SetTarget(targetField->GetText());
}

}  // namespace game
