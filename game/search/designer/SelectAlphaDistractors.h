// The distractor characters field of the letters-and-digits designer (one character each).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace game {

class SelectAlphaDistractors : public engine::Component {
public:
    void SetDistractor();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::InputField> distractorInput;
};

}  // namespace game
