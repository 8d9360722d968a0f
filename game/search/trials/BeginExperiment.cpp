#include "game/search/trials/BeginExperiment.h"

#include "game/search/ButtonBinding.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/SearchTrialController.h"

namespace game {

void BeginExperiment::OnEnable() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    const bool shapes = model && model->ReturnCurrentPattern() == PatternType::Shapes;
    if (shapesBeginning) shapesBeginning->SetActive(shapes);
    if (alphaBeginning) alphaBeginning->SetActive(!shapes);
}

// The button is the object's own, or its child "beginButton" when the element holds the whole
// pre-start overlay (summary, begin and back buttons), which then goes as a whole.
void BeginExperiment::OnFirstFrame() {
    experiment = BindClick(*this, &BeginExperiment::Begin);
    if (experiment) return;
    engine::SceneObject* child = Object().FindChild("beginButton");
    engine::Button* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    experiment = button;
    engine::Ref<BeginExperiment> self(this);
    button->onClick.Subscribe([self] {
        if (self) self->Begin();
    });
}

void BeginExperiment::Begin() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    SearchTrialController* controller = model->CurrentTrialController();
    if (!controller) return;
    // Once the run has begun, a second press would skip a trial: the button and the summary go,
    // leaving the trial panel to the symbols.
    if (experiment) experiment->SetInteractable(false);
    Object().SetActive(false);
    if (shapesBeginning) shapesBeginning->SetActive(false);
    if (alphaBeginning) alphaBeginning->SetActive(false);
    controller->SpawnExperiment();
}

}  // namespace game
