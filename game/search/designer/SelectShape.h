// One shape button of the shape designer: gives its shape to the target at the target stage and
// to the distractor otherwise.
#pragma once

#include "engine/core/Component.h"
#include "wire/SearchEnums.h"

namespace game {

class SelectShape : public engine::Component {
public:
    Shapes myShape = Shapes::Triangle;

    void SaveShape();

protected:
    void OnFirstFrame() override;
};

}  // namespace game
