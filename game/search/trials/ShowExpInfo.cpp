/*
 * Fills the design summary each time the component is enabled, so it shows the design as it stands
 * at that moment. Whether aTarg is set decides the kind of search: with it, the texts are filled
 * from the character controller; without it, the shape widgets are filled from the shape
 * controller.
 */
#include "game/search/trials/ShowExpInfo.h"

#include "game/search/SearchPatternController.h"
#include "game/search/saved/CharText.h"
#include "game/search/trials/AlphaNumericPatternController.h"
#include "game/search/trials/ShapePatternController.h"

namespace game {

void ShowExpInfo::OnEnable() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (aTarg) {
        if (AlphaNumericPatternController* alpha = AlphaNumericPatternController::instance.Get()) {
            aTarg->SetText(Utf8FromChar(alpha->target));
            std::string spaced;
            // Every character gets a leading space, so the distractors A, B and C read " A B C".
            for (char16_t c : alpha->distractors) spaced += " " + Utf8FromChar(c);
            if (aDist) aDist->SetText(spaced);
        }
    } else if (ShapePatternController* shapes = ShapePatternController::instance.Get()) {
        if (sTarg) {
            sTarg->SetShape(shapes->curTarget.MyShape());
            sTarg->SetColor(SearchPatternController::ReturnColour(shapes->curTarget.myCol));
        }
        if (sDist) {
            sDist->SetShape(shapes->distractorVals.MyShape());
            sDist->SetColor(SearchPatternController::ReturnColour(shapes->distractorVals.myCol));
        }
    }
    if (trials && model) trials->SetText(std::to_string(model->numTrials));
}

}  // namespace game
