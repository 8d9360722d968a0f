/*
 * Passes the button's own pattern type to the shared controller on a click, and does nothing while
 * no controller exists.
 */
#include "game/search/designer/PatternSelect.h"

#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"

namespace game {

void PatternSelect::OnFirstFrame() { BindClick(*this, &PatternSelect::SetPattern); }

void PatternSelect::SetPattern() {
    if (SearchPatternController* model = SearchPatternController::instance.Get()) model->SelectPatternType(myPattern);
}

}  // namespace game
