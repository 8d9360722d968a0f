// One ready-made search experiment on the start screen; its button starts it.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class DefaultExperiment : public engine::Component {
public:
    std::string target;       // one character
    std::string distractors;  // one character per distractor
    int trials = 40;

    void SetExperiment();

protected:
    void OnFirstFrame() override;
};

}  // namespace game
