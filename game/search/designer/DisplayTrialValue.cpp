/*
 * Ties the trial slider to the model and to its label. Changes of the slider reach the model
 * through a subscription, while the label is rewritten every frame.
 */
#include "game/search/designer/DisplayTrialValue.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/JsonText.h"
#include "game/search/SearchPatternController.h"

namespace game {

void DisplayTrialValue::OnFirstFrame() {
    value = Object().GetComponent<engine::Text>();
    if (!trialSlider) {
        engine::Log::Warning("The number-of-trials label \"" + Object().Path() + "\" has no slider.");
        return;
    }
    engine::Ref<DisplayTrialValue> self(this);
    trialSlider->onValueChanged.Subscribe([self](float changed) {
        if (self) self->SaveTrialNumber(changed);
    });
    // Copies the starting position too; otherwise the model would keep its own default of 20 until
    // the slider moved.
    SaveTrialNumber(trialSlider->Value());
}

void DisplayTrialValue::SaveTrialNumber(float sliderValue) {
    if (SearchPatternController* model = SearchPatternController::instance.Get())
        model->numTrials = static_cast<int>(sliderValue);
}

void DisplayTrialValue::OnFrame() {
    if (!value || !trialSlider) return;
    std::string text;
    engine::serial::JsonText::AppendGeneral(text, trialSlider->Value(), 7);
    value->SetText(std::move(text));
}

}  // namespace game
