// The distractors a shape trial really shows besides the chosen one, on the summary before the
// trials: the chosen symbol's shape in the target's colour and the target's shape in the chosen
// colour. Filled when the summary shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class Shape;
}

namespace game::scenes::search {

class MixedDistractors : public engine::Component {
public:
    engine::Ref<Shape> sameColour;
    engine::Ref<Shape> sameShape;

protected:
    void OnEnable() override;
};

}  // namespace game::scenes::search
