// The summary of the design on the trial panel: the target and distractors (characters, or
// shapes in their colours) and the number of trials.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/search/Shape.h"

namespace game {

class ShowExpInfo : public engine::Component {
public:
    engine::Ref<engine::Text> aTarg;
    engine::Ref<engine::Text> aDist;
    engine::Ref<engine::Text> trials;
    engine::Ref<Shape> sTarg;
    engine::Ref<Shape> sDist;

protected:
    void OnEnable() override;
};

}  // namespace game
