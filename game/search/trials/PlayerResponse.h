// One answer button of a search trial: the present button (isPositive) or the absent button.
// A press passes the answer to the trial controller of the current kind of search.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class PlayerResponse : public engine::Component {
public:
    bool isPositive = false;

    void DetermineResponse();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Button> thisButton;
};

}  // namespace game
