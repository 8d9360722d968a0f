// The quiet progress line of the IAT trials: "Part 3 of 7, trial 5 of 15", from the controller's
// part and the trial being answered.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class IatProgress : public engine::Component {
public:
    static std::string Line(int part, int answered);

protected:
    void OnFrame() override;
};

}  // namespace game
