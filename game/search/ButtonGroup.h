// A group of choice buttons of the designer (colours, shapes): a press highlights the pressed
// button; with one choice allowed, it moves the highlight from the last choice. A press never
// deselects. The shape designer makes the target's choices unpressable for the distractor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <vector>

namespace game {

class ButtonGroup : public engine::Component {
public:
    int numAllowed = 1;
    std::vector<engine::Ref<engine::Button>> selected;

    void HighlightButton(engine::Button& button);
    // Every button pressable again and unhighlighted; the selection list keeps its entries.
    void ResetGroup();
    void MakeFirstSelectedUnpressable();
    const std::vector<engine::Ref<engine::Button>>& Buttons() const { return buttonGroup; }

protected:
    void OnFirstFrame() override;

private:
    std::vector<engine::Ref<engine::Button>> buttonGroup;

    static void Paint(engine::Button& button, const engine::Color& colour);
};

}  // namespace game
