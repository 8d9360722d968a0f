/*
 * Shows the opening object that fits the search model's current pattern whenever it is enabled,
 * and on a press of its button starts the run on the matching trial controller.
 */
#include "game/search/BeginExperiment.h"

#include "game/search/AlphaNumericPatternController.h"
#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"
#include "game/search/ShapePatternController.h"

namespace game {

// Without a model the pattern counts as not shapes, so alphaBeginning is shown.
void BeginExperiment::OnEnable() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    const bool shapes = model && model->ReturnCurrentPattern() == PatternType::Shapes;
    if (shapesBeginning) shapesBeginning->SetActive(shapes);
    if (alphaBeginning) alphaBeginning->SetActive(!shapes);
}

// Bound here rather than in OnEnable, where every re-enable would subscribe Begin again.
void BeginExperiment::OnFirstFrame() { experiment = BindClick(*this, &BeginExperiment::Begin); }

void BeginExperiment::Begin() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    SearchTrialController* controller = nullptr;
    if (model->ReturnCurrentPattern() == PatternType::Shapes) {
        controller = ShapePatternController::instance.Get();
    } else {
        controller = AlphaNumericPatternController::instance.Get();
    }
    // Returning before the button is disabled leaves it pressable for another try.
    if (!controller) return;
    // Once the run has begun, a second press would skip a trial: the button is done.
    if (experiment) experiment->SetInteractable(false);
    controller->SpawnExperiment();
}

}  // namespace game
