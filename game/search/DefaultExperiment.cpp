/*
 * Wires one ready-made experiment to the button beside it: a click runs SetExperiment, which hands
 * the target, distractors and trial count to the SearchPatternController. Builds without the
 * button header skip the subscription.
 */
#include "game/search/DefaultExperiment.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/search/SearchPatternController.h"

#if __has_include("engine/ui/Button.h")
#include "engine/ui/Button.h"
#define MINDLAB_HAS_BUTTON 1
#endif

namespace game {

void DefaultExperiment::OnFirstFrame() {
#ifdef MINDLAB_HAS_BUTTON
    if (auto* button = Object().GetComponent<engine::Button>()) {
        engine::Ref<DefaultExperiment> self(this);
        button->onClick.Subscribe([self] {
            // An empty reference makes the click do nothing.
            if (self) self->SetExperiment();
        });
    }
#endif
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
