// The look of a shape symbol and of the designer's previews: one of four pictures in a colour.
// The pictures are filled polygons, as fractions of the symbol's rectangle.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "wire/SearchEnums.h"

#include <vector>

namespace game {

using ShapePicture = std::vector<engine::Vec2>;

class Shape : public engine::Component {
public:
    ShapePicture hexSprite = Polygon(6, 0.0f);
    ShapePicture pentSprite = Polygon(5, 90.0f);
    ShapePicture sqSprite = Polygon(4, 45.0f);
    ShapePicture triSprite = Polygon(3, 90.0f);

    // The triangle, pentagon and hexagon show their own pictures; every other value the square.
    void SetShape(Shapes shapeType);
    void SetColor(const engine::Color& colour);

    Shapes ShownShape() const { return shown; }
    const ShapePicture& ShownPicture() const { return *picture; }
    const engine::Color& ShownColour() const { return colour; }

    // A regular polygon inscribed in the rectangle, its first corner at this angle (degrees).
    static ShapePicture Polygon(int corners, float firstCornerDegrees);

protected:
    void OnCreate() override;

private:
    Shapes shown = Shapes::Square;
    const ShapePicture* picture = &sqSprite;
    engine::Color colour = engine::Color::White();

    void Apply();
};

}  // namespace game
