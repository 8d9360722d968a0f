/*
 * Stores a shape and a colour, each setter raising its own flag, since ShapeCreated needs both.
 */
#include "game/search/saved/ShapeTarget.h"

#include <algorithm>

namespace game {

void ShapeTarget::SetShape(Shapes shape) {
    myShape = shape;
    shapeSet = true;
}

void ShapeTarget::SetColor(const ColourArray& colour) {
    myCol = colour;
    colorSet = true;
}

bool ShapeTarget::Equals(const ShapeTarget& other) const {
    if (myShape != other.myShape) return false;
    // Positions are ignored: {1, 0, 0, 1} matches {0, 1, 0, 1}.
    return std::ranges::any_of(myCol, [&](float mine) { return std::ranges::find(other.myCol, mine) != other.myCol.end(); });
}

}  // namespace game
