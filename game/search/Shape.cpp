/*
 * Draws a symbol by giving its image widget a polygon and a colour. SetShape and SetColor store
 * their choice first and then call Apply, so they can come in either order, and a choice made
 * before the image exists shows at the next Apply that finds one.
 */
#include "game/search/Shape.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>

namespace game {

// Corners are spaced evenly on a circle of radius 0.5 around (0.5, 0.5), so coordinates stay
// within 0 to 1. Three corners from 90 degrees fall at 90, 210 and 330, giving about (0.5, 1),
// (0.07, 0.25) and (0.93, 0.25).
ShapePicture Shape::Polygon(int corners, float firstCornerDegrees) {
    ShapePicture points;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            (firstCornerDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * std::numbers::pi_v<float> / 180.0f;
        points.push_back({0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    return points;
}

void Shape::OnCreate() { Apply(); }

void Shape::SetShape(Shapes shapeType) {
    shown = shapeType;
    switch (shapeType) {
        case Shapes::Triangle: picture = &triSprite; break;
        case Shapes::Pentagon: picture = &pentSprite; break;
        case Shapes::Hexagon: picture = &hexSprite; break;
        default: picture = &sqSprite; break;
    }
    Apply();
}

void Shape::SetColor(const engine::Color& value) {
    colour = value;
    Apply();
}

// The image widget is looked up again each time, as a symbol's widgets may be added after it.
void Shape::Apply() {
    if (auto* image = Object().GetComponent<engine::Image>()) {
        image->shape = engine::ImageShape::Polygon;
        image->polygon = *picture;
        image->SetColor(colour);
    }
}

}  // namespace game
