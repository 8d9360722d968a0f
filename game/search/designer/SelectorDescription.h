// The instruction line under the design screens' title: what to choose for the target, or for
// the distractor.
#pragma once

#include "game/search/SearchPatternController.h"

#include <string>

namespace game {

class SelectorDescription : public StageText {
public:
    std::string targetDescription = "Choose the colour and shape of the symbol to find.";
    std::string distractorDescription = "Choose the colour and shape of the symbols around it.";

    void UpdateText();
    void RefreshForStage() override { UpdateText(); }

protected:
    void OnFirstFrame() override { UpdateText(); }
};

}  // namespace game
