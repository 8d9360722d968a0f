// One coloured shape of a search design: the target, or one kind of distractor. A plain record
// that the saved-experiments file and the exported JSON carry.
#pragma once

#include "engine/core/Color.h"
#include "wire/SearchEnums.h"

#include <array>

namespace game {

using ColourArray = std::array<float, 4>;  // red, green, blue, alpha, each 0 to 1

class ShapeTarget {
public:
    ColourArray myCol{0, 0, 0, 0};
    bool shapeSet = false;
    bool colorSet = false;

    Shapes MyShape() const { return myShape; }
    void SetMyShape(Shapes shape) { myShape = shape; }

    void SetShape(Shapes shape);
    void SetColor(const ColourArray& colour);
    bool ShapeCreated() const { return shapeSet && colorSet; }

    // Equal when the shapes match and the two colours share at least one component value (the
    // rule the saved list uses to tell whether a design is already stored).
    bool Equals(const ShapeTarget& other) const;

private:
    Shapes myShape = Shapes::Triangle;
};

}  // namespace game
