// One answer button of an IAT trial, at the left or the right edge. A tap, or its key on a
// keyboard (E for the left, I for the right), passes the side to the test's controller.
#pragma once

#include "engine/core/Component.h"

namespace game {

class IatAnswerButton : public engine::Component {
public:
    bool isLeft = true;

    void Press();
    char Key() const { return isLeft ? 'e' : 'i'; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
