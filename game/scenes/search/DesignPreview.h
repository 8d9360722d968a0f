// What the student has chosen so far on the shape designer, drawn as it will look in the trials:
// the target, and once chosen the symbol around it; a choice not made yet shows as a grey square.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class Shape;
class ShapeTarget;
}  // namespace game

namespace game::scenes::search {

class DesignPreview : public engine::Component {
public:
    engine::Ref<Shape> target;
    engine::Ref<Shape> distractor;

    // Shows a choice on a shape: its shape and colour, or grey where not chosen.
    static void ShowChoice(Shape* shape, const ShapeTarget& choice);

protected:
    void OnFrame() override;
};

}  // namespace game::scenes::search
