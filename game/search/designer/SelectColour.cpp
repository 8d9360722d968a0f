/*
 * Takes a colour from the picture on its own object at the first frame and gives it to the shape
 * controller on each click. The stage at the time of the click decides whether target or
 * distractor receives it.
 */
#include "game/search/designer/SelectColour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/search/SearchPatternController.h"
#include "game/search/trials/ShapePatternController.h"

namespace game {

// The swatch may sit inside its button (the button's own picture shows the highlight).
void SelectColour::OnFirstFrame() {
    if (auto* image = Object().GetComponent<engine::Image>()) myCol = image->GetColor();
    engine::Button* button = Object().GetComponentInParent<engine::Button>();
    if (!button) return;
    // The handler captures a Ref and tests it on each click, so SaveColour runs only while the Ref
    // still holds.
    engine::Ref<SelectColour> self(this);
    button->onClick.Subscribe([self] {
        if (self) self->SaveColour();
    });
}

void SelectColour::SaveColour() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    ShapePatternController* shapes = ShapePatternController::instance.Get();
    if (!model || !shapes) return;
    if (model->ReturnCurrentStage() == SPExperimentStage::TargetSelect) {
        shapes->SetTargetColour(myCol);
    } else {
        shapes->SetDistractorColour(myCol);
    }
}

}  // namespace game
