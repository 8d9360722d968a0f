// The quiet progress line of the Stroop trials ("Trial 7 of 20"), kept up to date from the trial
// controller's count on the text widget of its object.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class StroopTrialProgress : public engine::Component {
public:
    static std::string LineFor(int trial, int trials);

protected:
    void OnFrame() override;

private:
    int shownTrial = -1;
};

}  // namespace game
