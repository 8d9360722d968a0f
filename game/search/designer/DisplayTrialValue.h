// The label of the designer's number-of-trials slider: shows the slider's value and copies it,
// without its fraction, into the model's number of trials.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class DisplayTrialValue : public engine::Component {
public:
    engine::Ref<engine::Slider> trialSlider;

    void SaveTrialNumber(float sliderValue);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> value;
};

}  // namespace game
