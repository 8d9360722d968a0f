// One colour button of the shape designer: gives its swatch's colour to the target at the target
// stage and to the distractor otherwise.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

class SelectColour : public engine::Component {
public:
    void SaveColour();
    const engine::Color& Colour() const { return myCol; }

protected:
    void OnFirstFrame() override;

private:
    engine::Color myCol = engine::Color::White();
};

}  // namespace game
