/*
 * Picks the target screen each time the object is enabled, from the model's current pattern.
 */
#include "game/search/designer/DetermineSelect.h"

#include "game/search/SearchPatternController.h"

namespace game {

void DetermineSelect::OnEnable() {
    // Both are hidden first, so without a model neither is shown.
    if (alphaSelection) alphaSelection->SetActive(false);
    if (shapeSelection) shapeSelection->SetActive(false);
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    const auto& shown = model->ReturnCurrentPattern() == PatternType::Shapes ? shapeSelection : alphaSelection;
    if (shown) shown->SetActive(true);
}

}  // namespace game
