// The quiet progress line of the visual search trials ("Trial 7 of 20"): the trial on screen, from
// the trial controller of the design's kind, and the design's number of trials.
#pragma once

#include "engine/core/Component.h"

namespace game::scenes::search {

class SearchTrialProgress : public engine::Component {
protected:
    void OnFrame() override;

private:
    int shownTrial = -1;
    int shownTrials = -1;
};

}  // namespace game::scenes::search
