/*
 * Lets a button on the same object start a ready-made experiment, by passing this component's
 * target, distractors and trial count to the SearchPatternController. Without a button, only a
 * direct call to SetExperiment starts it.
 */
#include "game/search/designer/DefaultExperiment.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/search/SearchPatternController.h"

namespace game {

void DefaultExperiment::OnFirstFrame() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        engine::Ref<DefaultExperiment> self(this);
        button->onClick.Subscribe([self] {
            // An empty reference makes the click do nothing.
            if (self) self->SetExperiment();
        });
    }
}

void DefaultExperiment::SetExperiment() {
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) {
        engine::Log::Error("A default experiment cannot start: there is no SearchPatternController.");
        return;
    }
    model->SetDefaultExperiment(target, distractors, trials);
}

}  // namespace game
