// The title of the design screens, which names what the current stage asks for.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/search/SearchPatternController.h"

namespace game {

class DetermineTitleText : public StageText {
public:
    void updateTitleText();
    void RefreshForStage() override { updateTitleText(); }

protected:
    void OnFirstFrame() override { updateTitleText(); }
};

}  // namespace game
